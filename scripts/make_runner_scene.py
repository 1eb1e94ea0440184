#!/usr/bin/env python3
"""Writes assets/scenes/runner.json: the runner's world, hero, spawners, templates and screens.

Run it again after changing the tuning or the layout below; the result is committed.

Tuning, in game time (the run speeds up to 1.5× in real time as it goes):
- The world moves left at WORLD_SPEED. Crates (jump) and hanging ducts (duck) come from two spawners
  with the same start interval, step and minimum; the ducts start 4 s later, so every duct comes
  4 s after its crate and, since the intervals stay within 2.5..3 s, no crate ever comes closer than
  about a second to a duct. That leaves time to land and crouch, or to stand up and jump.
- Walkers run faster than the world and must be jumped or shot; drones patrol the sky and shoot;
  propeller enemies swoop down from the top and leave after a while.
"""
import json
import pathlib

from scene_blocks import ACCENT, COIN, HIGHLIGHT, button, call, image, loading_panel, obj, rect, stretch, text

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEROES = json.loads((ROOT / "assets" / "heroes.json").read_text(encoding="utf-8"))["heroes"]

GROUND_Y = -2.5          # top of the ground; the HUD's buttons sit on the earth below it
WORLD_SPEED = 6.0        # world units per second of game time
SPAWN_X = 11.0           # just right of the view (the view is 17.8 units wide, centred on 0)
HERO_X = -5.5

# Layers: 0 ground, 8 hero, 9 enemies. Coins, crates and ducts are on layer 2, which the hero's
# ground test never sees: passing over a crate is no ground to jump from again. Shots go through them.
PLAYER, ENEMY, IGNORE = 8, 9, 2

# Sorting orders, back to front.
FAR, CLOUDS, NEAR, LAMPS, GROUND, OBSTACLES, COINS, ENEMIES, HERO, GUN, BULLETS, EFFECTS = (
    -30, -25, -20, -15, -10, 0, 1, 2, 5, 6, 7, 8)

CRATES = {"startTimeBtwSpawn": 3.0, "decreaseTime": 0.125, "minTime": 2.5}
DUCTS = dict(CRATES)


def sprite(name, size, order, color="#ffffff"):
    return {"type": "SpriteRenderer", "sprite": name, "size": list(size), "sortingOrder": order, "color": color}


def loop_anim(tracks, duration):
    return {"type": "Animator", "states": [{"name": "idle", "duration": duration, "loop": True, "tracks": [
        {"property": p, "keys": k} for p, k in tracks]}]}


def mover(kind, speed, direction=(-1, 0)):
    return {"type": kind, "speed": speed, "dir": list(direction)}


# ---- world -----------------------------------------------------------------------------------

def wrapping_layer(name, picture, tile_size, y, speed, order, copies=2, tint="#ffffff"):
    """A background strip of identical tiles that scrolls left and jumps back by one tile."""
    width = tile_size[0]
    tiles = [obj(f"Tile{k}", sprite(picture, tile_size, order, tint)) for k in range(copies)]
    for k, tile in enumerate(tiles):
        tile["position"] = [k * width, 0]
    layer = obj(name, {"type": "Paralax", "speed": speed, "endX": -width, "startX": 0}, children=tiles)
    layer["position"] = [0, y]
    return layer


def world():
    far = wrapping_layer("FarCity", "runner/far_layer", (17.78, 5.0), GROUND_Y + 2.5, 0.5, FAR)
    # The nearer layer is darker, so that the city behind it reads as far away.
    near = wrapping_layer("NearHills", "runner/near_layer", (17.78, 3.33), GROUND_Y + 1.66, 1.6, NEAR,
                          tint="#a3afd0")
    tile_w = 3.556
    strip = wrapping_layer("GroundStrip", "runner/ground", (tile_w, 2.7), GROUND_Y - 1.35, WORLD_SPEED, GROUND,
                           copies=7)
    for k, tile in enumerate(strip["children"]):
        tile["position"] = [-10.67 + k * tile_w, 0]
    ground = obj("Ground", {"type": "BoxCollider2D", "size": [60, 2], "friction": 0})
    ground["position"] = [0, GROUND_Y - 1]
    moon = obj("Moon", sprite("ui/circle", (1.6, 1.6), FAR - 1, "#fdf3c6"))
    moon["position"] = [5.8, 3.4]
    glow = obj("MoonGlow", sprite("ui/circle", (2.3, 2.3), FAR - 2, "#fdf3c614"))
    glow["position"] = [5.8, 3.4]
    camera = obj("MainCamera", {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#16213e"})
    return [camera, glow, moon, far, near, strip, ground]


def patrol_points():
    # Shots are aimed at the standing hero. Drones fly low and propellers fire near the bottom of
    # their dive, so that their shots come in flat enough for a crouch to duck under them.
    points = {"DroneA": (10.5, 0.6), "DroneB": (6.0, 0.2), "DroneC": (3.8, -0.4), "DroneD": (7.2, -0.8),
              "DroneE": (4.6, 0.8), "PropTop": (2.5, 7.2), "PropLow": (0.8, -0.2)}
    children = []
    for name, (x, y) in points.items():
        o = obj(name)
        o["position"] = [x, y]
        children.append(o)
    return obj("Patrol", children=children)


def hero():
    height, width = 1.6, 0.9
    body = {"type": "Rigidbody2D", "bodyType": "dynamic", "mass": 1, "gravityScale": 3, "freezePositionX": True,
            "freezeRotation": True, "neverSleep": True}
    collider = {"type": "BoxCollider2D", "size": [width, height], "friction": 0}
    animator = {"type": "Animator", "states": [
        {"name": "run", "duration": 0.36, "loop": True, "tracks": [
            {"property": "offsetY", "keys": [[0, 0], [0.09, 0.09], [0.18, 0], [0.27, 0.09], [0.36, 0]]},
            {"property": "rotation", "keys": [[0, -4], [0.18, 4], [0.36, -4]]}]},
        {"name": "crouch", "parameter": "PlayerState", "value": 1, "duration": 1, "loop": True, "tracks": [
            {"property": "scaleY", "keys": [[0, 0.45]]}, {"property": "scaleX", "keys": [[0, 1.15]]},
            {"property": "offsetY", "keys": [[0, -0.47]]}]},
    ]}
    player = {"type": "Player", "jumpHeight": 11.6, "groundCheck": "/Hero/GroundCheck", "main": "/Runner",
              "maxHp": 3, "flashColour": "#ff00001a", "damageImage": "/Canvas/DamageFlash", "flashSpeed": 2.5,
              "soundEffectorRunner": "/Runner", "soundRunHero": "/Hero"}
    crouch = {"type": "CrouchPose", "anim": "/Hero", "box": "/Hero", "standingSize": [width, height],
              "standingOffset": [0, 0], "crouchedSize": [width, 0.6], "crouchedOffset": [0, -0.5],
              "crouchSeconds": 0.75}
    # The ground test's circle (radius 0.5) reaches just inside the hero's feet: standing, it meets
    # the hero and the ground; a moment after take-off it meets the hero only, so a second jump
    # request in the next frames finds no ground.
    ground_check = obj("GroundCheck")
    ground_check["position"] = [0, -height / 2 - 0.45]
    gun = obj("Gun", sprite("runner/gun", (0.42, 0.84), GUN),
              {"type": "Gun", "bullet": "~HeroBullet", "shotPoint": "/Hero/Gun/ShotPoint", "startTimeBtwShots": 0.3,
               "saveTimeBtwShots": 0.3},
              children=[obj("ShotPoint")])
    gun["position"] = [0.78, -0.2]
    gun["children"][0]["position"] = [0, 0.5]
    shadow = obj("HeroShadow", sprite("ui/circle", (1.2, 0.3), GROUND + 1, "#00000066"))  # stays on the ground
    shadow["position"] = [HERO_X, GROUND_Y - 0.02]
    o = obj("Hero", sprite("hero/0", (1.75, 1.75), HERO), body, collider, animator, player, crouch,
            {"type": "AudioSource", "clip": "run_loop", "loop": True, "volume": 0.35},
            children=[ground_check, gun], tag="Player")
    o["layer"] = PLAYER
    o["position"] = [HERO_X, GROUND_Y + height / 2]
    return [shadow, o]


def spawner(name, kind, template_field, template, position, **tuning):
    s = {"type": kind, template_field: template}
    s.update(tuning)
    o = obj(name, s)
    o["position"] = list(position)
    return o


def spawners():
    return obj("Spawners", children=[
        spawner("Crates", "SpawnLet", "let", "~Crate", (SPAWN_X, GROUND_Y + 0.5), **CRATES),
        spawner("Ducts", "SpawnVentilation", "classmate", "~Duct", (SPAWN_X, GROUND_Y + 1.1 + 3.9), **DUCTS),
        spawner("Lamps", "SpawnerToFon", "background", "~Lamp", (SPAWN_X + 1, GROUND_Y + 2.2),
                startTimeBtwSpawn=2.4, decreaseTime=0.05, minTime=1.5),
        spawner("Coins", "SpawnCoins", "coin", "~CoinArc", (SPAWN_X + 1.5, GROUND_Y + 0.45),
                startTimeBtwSpawn=5.0, decreaseTime=0.125, minTime=3.0),
        spawner("Drones", "SpawnEnemy", "enemy", "~Drone", (SPAWN_X, 0.6),
                startTimeBtwSpawn=10.0, decreaseTime=0.5, minTime=5.0),
        spawner("Walkers", "SpawnEnemyT2", "enemyT2", "~Walker", (SPAWN_X + 1, GROUND_Y + 0.45),
                startTimeBtwSpawn=9.0, decreaseTime=0.25, minTime=4.5),
        spawner("Propellers", "SpawnEnemyPropeller", "enemyPropeller", "~Propeller", (2.5, 7.2),
                startTimeBtwSpawn=14.0, decreaseTime=0.5, minTime=6.0),
        spawner("Clouds", "SpawnToFon", "background", "~Cloud", (SPAWN_X + 3, 2.6), time=5.0),
    ])


# ---- templates -------------------------------------------------------------------------------

def templates():
    crate = obj("Crate", sprite("runner/crate", (1.1, 1.1), OBSTACLES),
                {"type": "BoxCollider2D", "size": [0.9, 0.9], "blocks": False}, mover("MoveLet", WORLD_SPEED),
                {"type": "Let"})
    crate["layer"] = IGNORE
    duct_height = 7.8
    duct = obj("Duct", sprite("runner/duct", (1.5, duct_height), OBSTACLES),
               {"type": "BoxCollider2D", "size": [1.1, duct_height], "blocks": False},
               mover("MoveVentilation", WORLD_SPEED), {"type": "Let"})
    duct["layer"] = IGNORE
    lamp = obj("Lamp", sprite("runner/lamp", (0.9, 4.5), LAMPS), mover("MoveFon", WORLD_SPEED))
    cloud = obj("Cloud", sprite("runner/cloud", (3.6, 1.8), CLOUDS), mover("MoveFon", 0.9))

    arc = [(-1.8, 0.0), (-0.9, 1.0), (0.0, 1.5), (0.9, 1.0), (1.8, 0.0)]
    coins = []
    for k, (x, y) in enumerate(arc):
        c = obj(f"Coin{k}", sprite("ui/coin", (0.62, 0.62), COINS),
                {"type": "CircleCollider2D", "radius": 0.3, "isTrigger": True},
                loop_anim([("scaleX", [[0, 1], [0.35, 0.25], [0.7, 1]])], 0.7), tag="Coin")
        c["position"] = [x, y]
        c["layer"] = IGNORE
        coins.append(c)
    coin_arc = obj("CoinArc", mover("MoveCoin", WORLD_SPEED), children=coins)

    death = obj("EnemyDeath", sprite("runner/puff", (1.5, 1.5), EFFECTS),
                {"type": "Animator", "states": [{"name": "burst", "duration": 0.45, "loop": False, "tracks": [
                    {"property": "scale", "keys": [[0, 0.4], [0.2, 1.25], [0.45, 1.5]]},
                    {"property": "alpha", "keys": [[0, 1], [0.25, 1], [0.45, 0]]}]}]},
                {"type": "AudioSource", "clip": "enemy_death", "playOnAwake": True, "volume": 0.8},
                {"type": "DestroyEnemyDeathSound"})

    enemy_bullet = obj("EnemyBullet", sprite("runner/enemy_bullet", (0.38, 0.38), BULLETS),
                       {"type": "Bullet", "speed": 4.5, "lifetime": 4.5, "distance": 0.22, "damage": 1,
                        "whatIsSolid": [PLAYER], "enemyBullet": True},
                       {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.25})
    hero_bullet = obj("HeroBullet", sprite("runner/bullet", (0.22, 0.44), BULLETS),
                      {"type": "Bullet", "speed": 15.0, "lifetime": 1.4, "distance": 0.35, "damage": 1,
                       "whatIsSolid": [ENEMY]},
                      {"type": "AudioSource", "clip": "shot", "playOnAwake": True, "volume": 0.4})

    def cannon(path, interval, gun_type, first_shot):
        c = obj("Cannon", sprite("runner/enemy_gun", (0.32, 0.64), ENEMIES + 1),
                {"type": gun_type, "offset": -90, "bullet": "~EnemyBullet", "shotPoint": path + "/Cannon/Muzzle",
                 "startTimeBtwShots": interval, "timeBtwShots": first_shot}, children=[obj("Muzzle")])
        c["children"][0]["position"] = [0, 0.42]
        c["position"] = [0, -0.35]
        return c

    drone = obj("Drone", sprite("runner/drone", (1.5, 1.2), ENEMIES),
                {"type": "BoxCollider2D", "size": [1.3, 0.9], "blocks": False},
                {"type": "Enemy", "health": 2, "enemyDeathSound": "~EnemyDeath"},
                {"type": "AdvancedAirPatrol", "speed": 2.6, "waitTime": 1.1,
                 "points": [f"/Patrol/Drone{c}" for c in "ABCDE"]},
                loop_anim([("offsetY", [[0, 0], [0.6, 0.12], [1.2, 0]])], 1.2),
                children=[cannon("~Drone", 3.0, "GunEnemy", 2.5)], tag="Enemy")
    drone["layer"] = ENEMY
    walker = obj("Walker", sprite("runner/walker", (1.05, 1.05), ENEMIES),
                 {"type": "BoxCollider2D", "size": [0.8, 0.85], "blocks": False},
                 {"type": "EnemyT2", "health": 1, "enemyDeathSound": "~EnemyDeath"},
                 mover("MoveEnemyT2", 8.5),
                 loop_anim([("rotation", [[0, -8], [0.15, 8], [0.3, -8]]),
                            ("offsetY", [[0, 0], [0.075, 0.1], [0.15, 0], [0.225, 0.1], [0.3, 0]])], 0.3),
                 tag="EnemyT2")
    walker["layer"] = ENEMY
    propeller = obj("Propeller", sprite("runner/propeller", (1.4, 1.4), ENEMIES),
                    {"type": "CircleCollider2D", "radius": 0.55, "blocks": False},
                    {"type": "EnemyPropeller", "health": 2, "lifetime": 9.0},
                    {"type": "AirPatrolT2", "point1": "/Patrol/PropTop", "point2": "/Patrol/PropLow", "speed": 3.2},
                    loop_anim([("rotation", [[0, -6], [0.5, 6], [1.0, -6]])], 1.0),
                    children=[cannon("~Propeller", 4.0, "GunEnemyPropeller", 1.9)], tag="EnemyPropeller")
    propeller["layer"] = ENEMY
    return [crate, duct, lamp, cloud, coin_arc, death, enemy_bullet, hero_bullet, drone, walker, propeller]


# ---- screens ---------------------------------------------------------------------------------

def hud():
    def pill(name, icon, x, color, value):
        return obj(name, rect((0, 0), (x, 24), (170, 68), pivot=(0, 0)), image("ui/panel", slice_=20, raycast=False),
                   children=[obj("Icon", rect((0, 0.5), (10, 0), (50, 50), pivot=(0, 0.5)), image(icon, raycast=False)),
                             obj("Value", rect((1, 0.5), (-18, 0), (96, 56), pivot=(1, 0.5)),
                                 text(value, 32, color, True, "middleRight", outline=2))])
    score = obj("Score", rect((0.5, 0), (0, 18), (360, 80), pivot=(0.5, 0)), children=[
        obj("Caption", rect((0.5, 0), (0, 0), (360, 24), pivot=(0.5, 0)), text("СЧЁТ", 16, HIGHLIGHT, True)),
        obj("Value", rect((0.5, 0), (0, 22), (360, 56), pivot=(0.5, 0)), text("0", 44, "#ffffff", True, outline=3))])
    pause = button("Pause", rect((1, 0), (-32, 24), (88, 88), pivot=(1, 0)), "", [call("/Runner", "PauseOn")],
                   sprite="ui/button_disabled", color=HIGHLIGHT,
                   extra_children=[obj("Icon", rect(size=(52, 52)), image("ui/pause", raycast=False))])
    fire = obj("Fire", rect((1, 1), (-40, -26), (150, 150), pivot=(1, 1)), image("runner/fire_button"),
               {"type": "Button", "onDown": [call("/Hero/Gun", "OnButtonDown")],
                "onUp": [call("/Hero/Gun", "OnButtonUp")]},
               children=[obj("Label", rect((0, 0.5), (-12, 0), (120, 30), pivot=(1, 0.5)),
                             text("ОГОНЬ", 20, "#ffffff", True, "middleRight", outline=2))])
    hint = obj("Hint", rect((0, 1), (40, -36), (760, 100), pivot=(0, 1)),
               text("Свайп вверх — прыжок, вниз — присесть.\nДержи «Огонь», чтобы стрелять.\n"
                    "<size=16>Клавиши: пробел или ↑, ↓, F, Esc — пауза</size>", 22, "#ffffff", True, "lowerLeft",
                    outline=2, lineSpacing=1.1),
               {"type": "Animator", "states": [{"name": "fade", "duration": 7, "loop": False, "tracks": [
                   {"property": "alpha", "keys": [[0, 1], [5.5, 1], [7, 0]]}]}]})
    return [pill("Hearts", "ui/heart", 32, ACCENT, "3"), pill("Coins", "ui/coin", 214, COIN, "0"), score, pause,
            fire, hint]


def screen_panel(name, title, size, children):
    window = [obj("Title", rect((0.5, 0), (0, 28), (size[0] - 80, 60), pivot=(0.5, 0)),
                  text(title, 44, "#ffffff", True, outline=3))] + children
    return obj(name, stretch(), children=[
        obj("Dim", stretch(), image("ui/white", "#05081ac0")),
        obj("Window", rect(size=size), image("ui/panel", slice_=20), children=window)], active=False)


def wide_button(name, caption, y, on_click, primary=True, x=0, width=420):
    look = {} if primary else {"sprite": "ui/button_disabled", "color": HIGHLIGHT, "caption_color": "#1b1b2f"}
    return button(name, rect((0.5, 0), (x, y), (width, 84), pivot=(0.5, 0)), caption, on_click, size=28, **look)


def pause_screen():
    return screen_panel("PauseScreen", "Пауза", (560, 440), [
        wide_button("Resume", "Продолжить", 120, [call("/Runner", "PauseOff")]),
        wide_button("Restart", "Заново", 220, [call("/Runner", "ReloadLvl")], primary=False),
        wide_button("Menu", "В меню", 320, [call("/Runner", "Load", component="LoadingScreenInMenu")],
                    primary=False),
    ])


def lose_screen():
    def row(name, caption, y, color):
        return obj(name, rect((0.5, 0), (0, y), (520, 64), pivot=(0.5, 0)), image("ui/panel", "#ffffffff", 16),
                   children=[obj("Caption", rect((0, 0.5), (22, 0), (300, 50), pivot=(0, 0.5)),
                                 text(caption, 24, align="middleLeft")),
                             obj("Value", rect((1, 0.5), (-22, 0), (200, 54), pivot=(1, 0.5)),
                                 text("0", 34, color, True, "middleRight"))])
    return screen_panel("LoseScreen", "Забег окончен", (640, 490), [
        row("Coins", "Монеты за забег", 110, COIN),
        row("Score", "Счёт", 186, "#ffffff"),
        row("Record", "Рекорд", 262, HIGHLIGHT),
        wide_button("Restart", "Ещё раз", 370, [call("/Runner", "ReloadLvl")], x=-135, width=250),
        wide_button("Menu", "В меню", 370, [call("/Runner", "Load", component="LoadingScreenInMenu")],
                    primary=False, x=135, width=250),
    ])


def canvas():
    swipe = obj("SwipeArea", stretch(), image("ui/white", "#00000000"), {"type": "DragArea", "threshold": 24},
                {"type": "UISwipe"})
    flash = obj("DamageFlash", stretch(), image("runner/damage", "#00000000", raycast=False))
    return obj("Canvas", {"type": "Canvas"},
               children=[swipe, flash] + hud() + [pause_screen(), lose_screen(),
                                                      loading_panel("Монеты забега уже на твоём счёте")])


def runner_object():
    c = "/Canvas"
    main = {"type": "Main", "player": "/Hero", "coinText": c + "/Coins/Value", "hearts": c + "/Hearts/Value",
            "PauseScreen": c + "/PauseScreen", "LoseScreen": c + "/LoseScreen",
            "coinTextToLoseScreen": c + "/LoseScreen/Window/Coins/Value",
            "recordTextToLoseScreen": c + "/LoseScreen/Window/Record/Value",
            "scoreTextToLoseScreen": c + "/LoseScreen/Window/Score/Value",
            "swipeUI": c + "/SwipeArea", "soundEffectorRunner": "/Runner",
            "generalListHeroes": [f"hero/{i}" for i in range(len(HEROES))]}
    sounds = {"type": "SoundEffectorRunner", "audioSource": "/Runner", "jumpSound": "jump", "coinSound": "coin",
              "crouchingSound": "crouch", "loseSound": "lose_mid", "loseSoundCool": "lose_high",
              "loseSoundLoser": "lose_low", "loseSoundLoserTwo": "lose_mid", "damagePlayerSound": "hit"}
    loader = {"type": "LoadingScreenInMenu", "loadLevel": "menu", "loadingScreen": c + "/LoadingPanel",
              "progressBar": c + "/LoadingPanel/Bar/Fill", "progressBarText": c + "/LoadingPanel/Percent"}
    keyboard = {"type": "RunnerKeyboard", "player": "/Hero", "gun": "/Hero/Gun", "main": "/Runner",
                "crouch": "/Hero", "pauseScreen": c + "/PauseScreen"}
    return obj("Runner", {"type": "AudioSource"}, main, {"type": "Score", "scoreText": c + "/Score/Value"}, sounds,
               loader, {"type": "PauseWhenUnfocused", "onFocusLost": [call("/Runner", "PauseOn")]}, keyboard)


def scene():
    return {"physics": {"gravity": [0, -9.81]},
            "objects": world() + [patrol_points()] + hero() + [spawners(), runner_object(), canvas()],
            "templates": templates()}


if __name__ == "__main__":
    out = ROOT / "assets" / "scenes" / "runner.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {out.relative_to(ROOT)}")
