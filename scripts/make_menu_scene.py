#!/usr/bin/env python3
"""Writes assets/scenes/menu.json from assets/heroes.json.

The menu holds one roster card per hero and every hero's fixed description, so the scene is made
from the roster's content instead of by hand. Run it again after changing heroes.json or the layout
below; the result is committed.
"""
import json
import pathlib

from scene_blocks import (ACCENT, COIN, CRYSTAL, HIGHLIGHT, button, call, image, label, loading_panel, obj, panel,
                          rect, stretch, text)

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEROES = json.loads((ROOT / "assets" / "heroes.json").read_text(encoding="utf-8"))["heroes"]

COMMON = {*range(0, 20), 42, 45, 48, 50, 52, 56, *range(60, 77), *range(95, 99), 106, 108, 110, 113, 118, 120,
          *range(122, 127), 130, 131, *range(139, 144), 145}
LEGENDARY = {*range(36, 42), 44, 47, 94, *range(103, 106), 112, *range(114, 117), 132, 134, 136, 146, 147}
RARITY_LINE = {"common": "<color=#4169E1>Обычный</color>", "epic": "<color=#ff00ffff>Эпический</color>",
               "legendary": "<color=#ffff00ff>Легендарный</color>"}
WHITE_NAMES = {42, 43, 44}  # the season heroes' names are set in white

CATEGORIES = ["RegularHero", "EpicHero", "LegendaryHero", "CatHero", "OldMemeHero", "GachiHero", "TubersHero",
              "SchoolHero", "AnimeHero"]
BOX_NAMES = ["Обычный бокс", "Эпический бокс", "Легендарный бокс", "Кошачий бокс", "Олдскульный бокс",
             "Бокс качалки", "Бокс блогеров", "Школьный бокс", "Аниме-бокс"]
BOX_PRICES = [50, 150, 300, 80, 100, 120, 110, 90, 130]
COUNTER_NAMES = ["Обычные", "Эпические", "Легендарные", "Коты", "Олды", "Качки", "Блогеры", "Школьники", "Аниме"]
COUNTER_FIELDS = ["textNumStatRegularHero", "textNumStatEpicHero", "textNumStatLegendaryHero", "textNumStatCatHero",
                  "textNumStatOldMemeHero", "textNumStatGachiHero", "textNumStatTubersHero", "textNumStatSchoolHero",
                  "textNumStatAnimeHero"]
LOCKED_TINT = "#2a335aff"


def rarity(i):
    return "common" if i in COMMON else "legendary" if i in LEGENDARY else "epic"


def description(i, hero):
    name = hero["name"]
    if i in WHITE_NAMES:
        name = "<color=#ffffffff>" + name + "</color>"
    lines = [name, RARITY_LINE[rarity(i)]]
    if hero["joke"] is not None:
        lines.append('<size=10>"' + hero["joke"] + '"</size>')
    return "\n".join(lines)


# ---- screens ---------------------------------------------------------------------------------

def top_bar():
    def pill(name, icon, anchor_x, x, color, field_name):
        return obj(name, rect((anchor_x, 0), (x, 24), (210, 68), pivot=(anchor_x, 0)), image("ui/panel", slice_=20),
                   children=[obj("Icon", rect((0, 0.5), (10, 0), (52, 52), pivot=(0, 0.5)), image(icon, raycast=False)),
                             obj(field_name, rect((1, 0.5), (-18, 0), (130, 56), pivot=(1, 0.5)),
                                 text("0", 30, color, True, "middleRight"))])
    return [
        obj("HeroCount", rect((0, 0), (32, 24), (230, 76), pivot=(0, 0)), image("ui/panel", slice_=20), children=[
            obj("Label", stretch(8), text("1 из 149\nгероев", 22, HIGHLIGHT, True, lineSpacing=0.95))]),
        obj("Logo", rect((0.5, 0), (0, 26), (600, 60), pivot=(0.5, 0)),
            text("<color=#f5c518>Meme</color> <color=#e94560>Arcade</color>", 44, bold=True, outline=4)),
        pill("Crystals", "ui/crystal", 1, -262, CRYSTAL, "Value"),
        pill("Coins", "ui/coin", 1, -32, COIN, "Value"),
        button("Exchange", rect((1, 0), (-32, 100), (210, 52), pivot=(1, 0)), "500 монет → 50",
               [call("/Menu", "CoinsForCrystals")], color="#f5c518", size=18, caption_color="#1b1b2f"),
    ]


def active_hero():
    def state(name, value, duration, tracks):
        return {"name": name, "parameter": "StateActiveHero", "value": value, "duration": duration, "loop": False,
                "tracks": [{"property": p, "keys": k} for p, k in tracks]}
    animator = {"type": "Animator", "states": [
        {"name": "idle", "duration": 2.4, "loop": True, "tracks": [
            {"property": "offsetY", "keys": [[0, 0], [1.2, 8], [2.4, 0]]}]},
        state("squash", 1, 0.45, [("scaleY", [[0, 1], [0.12, 0.78], [0.28, 1.08], [0.45, 1]]),
                                  ("scaleX", [[0, 1], [0.12, 1.18], [0.28, 0.95], [0.45, 1]])]),
        state("spin", 2, 0.6, [("rotation", [[0, 0], [0.6, -360]])]),
        state("jump", 3, 0.5, [("offsetY", [[0, 0], [0.22, 60], [0.5, 0]]),
                               ("scaleY", [[0, 1], [0.05, 0.9], [0.2, 1.05], [0.5, 1]])]),
        state("wobble", 4, 0.6, [("rotation", [[0, 0], [0.1, 14], [0.2, -14], [0.32, 9], [0.44, -6], [0.6, 0]])]),
    ]}
    return [
        obj("HeroShadow", rect(pos=(0, 125), size=(230, 44)), image("ui/circle", "#00000055", raycast=False)),
        obj("ActiveHero", rect(pos=(0, -20), size=(300, 300)), image("hero/0"),
            {"type": "Button", "onClick": [call("/Menu", "BtnActiveHero")]}, animator),
        obj("TapHint", rect(pos=(0, 168), size=(500, 32)), text("Нажми на героя — он поделится монеткой", 18, HIGHLIGHT)),
    ]


def main_buttons():
    def big(name, caption, x, on_click, interactable=True):
        return button(name, rect((0.5, 1), (x, -28), (206, 92), pivot=(0.5, 1)), caption, on_click,
                      interactable=interactable, size=28)
    return [obj("MainButtons", stretch(), children=[
        big("Play", "Играть", -440, [call("/Canvas/GameModePanel", "Show", component="PanelSwitch")]),
        big("Boxes", "Боксы", -220, [call("/Canvas/BoxesPanel", "Show", component="PanelSwitch")]),
        big("Collection", "Коллекция", 0, [call("/Canvas/CollectionPanel", "Show", component="PanelSwitch")]),
        big("Passes", "Пропуск", 220, [], interactable=False),
        big("Profile", "Профиль", 440, [], interactable=False),
    ])]


def side_buttons():
    def small(name, caption, anchor_x, y, on_click, interactable=True):
        x = 32 if anchor_x == 0 else -32
        return button(name, rect((anchor_x, 0.5), (x, y), (190, 64), pivot=(anchor_x, 0.5)), caption, on_click,
                      sprite="ui/button_disabled", color=CRYSTAL if interactable else "#ffffff", size=22,
                      interactable=interactable)
    return [obj("SideButtons", stretch(), children=[
        small("Statistics", "Статистика", 0, -90, [call("/Canvas/StatsPanel", "Show", component="PanelSwitch")]),
        small("Settings", "Настройки", 0, -10, [call("/Canvas/SettingsPanel", "Show", component="PanelSwitch")]),
        small("Friends", "Друзья", 0, 70, [], False),
        small("Gift", "Подарок", 1, -10, [], False),
        small("Adverts", "Реклама", 1, 70, [], False),
    ])]


def boxes_panel():
    cards = []
    for n in range(9):
        col, row = n % 3, n // 3
        cards.append(obj(f"Box{n}", rect((0.5, 0), (-350 + col * 350, 100 + row * 172), (334, 160), pivot=(0.5, 0)),
                         image("ui/panel", "#ffffffff", 20), {"type": "BoxOdds", "boxManager": "/Menu", "boxNumber": n,
                                                              "label": f"/Canvas/BoxesPanel/Window/Box{n}/Odds"},
                         children=[
            obj("Picture", rect((0, 0.5), (6, 0), (128, 128), pivot=(0, 0.5)), image(f"box/{n}", raycast=False)),
            obj("Name", rect((0, 0), (138, 12), (190, 32), pivot=(0, 0)),
                text(BOX_NAMES[n], 16, bold=True, align="middleLeft", wrap=False)),
            obj("Odds", rect((0, 0), (138, 46), (190, 40), pivot=(0, 0)),
                text("", 14, HIGHLIGHT, align="upperLeft")),
            button("Buy", rect((0, 1), (138, -12), (180, 56), pivot=(0, 1)), "", [call("/Menu", "SetObjectOpenBox", n)],
                   extra_children=[
                       obj("Icon", rect((0, 0.5), (14, 0), (36, 36), pivot=(0, 0.5)), image("ui/crystal", raycast=False)),
                       obj("Price", rect((1, 0.5), (-16, 0), (100, 44), pivot=(1, 0.5)),
                           text(str(BOX_PRICES[n]), 26, "#ffffff", True, "middleRight"))]),
        ]))
    hint = obj("Hint", rect((0.5, 1), (0, -14), (1000, 30), pivot=(0.5, 1)),
               text("В боксе — случайный герой его категории; все герои выпадают с равным шансом, повторы тоже", 16, HIGHLIGHT))
    return panel("BoxesPanel", "Боксы", (1100, 640), cards + [hint])


def collection_panel():
    columns, cell_w, cell_h = 6, 172, 172
    rows = (len(HEROES) + columns - 1) // columns
    cards = []
    for i, hero in enumerate(HEROES):
        col, row = i % columns, i // columns
        entry = obj("Hero", stretch(10), image(f"hero/{i}", LOCKED_TINT),
                    {"type": "Button", "interactable": False, "disabledTint": "#ffffffff",
                     "onClick": [call("/Menu", "OpenHero", i)]},
                    {"type": "LockBadge", "badge": f"/Canvas/CollectionPanel/Window/List/Content/Card{i}/Hero/Lock"},
                    tag=hero["category"], children=[
                        obj("Lock", rect((0.5, 0.5), (0, 0), (80, 80)), text("?", 64, HIGHLIGHT, True, outline=3))])
        cards.append(obj(f"Card{i}", rect((0, 0), (12 + col * cell_w, 10 + row * cell_h), (160, 160), pivot=(0, 0)),
                         image("ui/panel", "#ffffffff", 16, raycast=False), children=[entry]))
    content = obj("Content", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                              "anchoredPosition": [0, 0], "sizeDelta": [0, rows * cell_h + 20]}, children=cards)
    scroll = obj("List", rect((0.5, 0), (0, 96), (1050, 530), pivot=(0.5, 0)), image("ui/white", "#00000033"),
                 {"type": "ScrollView", "content": "/Canvas/CollectionPanel/Window/List/Content"}, children=[content])
    hint = obj("Hint", rect((0.5, 0), (0, 66), (1000, 26), pivot=(0.5, 0)),
               text("Открытого героя можно выбрать активным: нажми на него", 16, HIGHLIGHT))
    return panel("CollectionPanel", "Коллекция", (1120, 650), [hint, scroll])


def stats_panel():
    figures = [("numberOpenBox", "Боксов открыто"), ("coinsEarned", "Монет заработано"),
               ("kristalsEarned", "Кристаллов заработано"), ("adsViewed", "Рекламы просмотрено"),
               ("numberOpenFighters", "Героев открыто")]
    left = [obj(f"Row{n}", rect((0, 0), (40, 110 + n * 78), (470, 66), pivot=(0, 0)), image("ui/panel", "#ffffffff", 16),
                children=[obj("Caption", rect((0, 0.5), (20, 0), (300, 50), pivot=(0, 0.5)), text(caption, 22, align="middleLeft")),
                          obj("Value", rect((1, 0.5), (-20, 0), (140, 50), pivot=(1, 0.5)),
                              text("0", 28, COIN, True, "middleRight"))])
            for n, (field, caption) in enumerate(figures)]
    right = [obj(f"Counter{n}", rect((0, 0), (540 + (n % 3) * 150, 110 + (n // 3) * 128), (140, 116), pivot=(0, 0)),
                 image("ui/panel", "#ffffffff", 16),
                 children=[obj("Caption", rect((0.5, 0), (0, 12), (136, 30), pivot=(0.5, 0)), text(COUNTER_NAMES[n], 18, HIGHLIGHT)),
                           obj("Value", rect((0.5, 1), (0, -12), (136, 56), pivot=(0.5, 1)), text("0/0", 32, "#ffffff", True))])
             for n in range(9)]
    caption = obj("CountersCaption", rect((0, 0), (540, 78), (440, 28), pivot=(0, 0)),
                  text("Открыто по категориям", 18, HIGHLIGHT, align="middleLeft"))
    return panel("StatsPanel", "Статистика", (1040, 560), left + right + [caption])


def settings_panel():
    def wide(name, caption, y, on_click, color="#4cc9f0"):
        return button(name, rect((0.5, 0), (0, y), (460, 80), pivot=(0.5, 0)), caption, on_click, color=color, size=26)
    return panel("SettingsPanel", "Настройки", (640, 470), [
        wide("Community", "Наше сообщество", 110, [call("/Menu", "BtnOpenSiteCommunity")]),
        wide("OtherApp", "Другая наша игра", 206, [call("/Menu", "BtnOpenSiteQuillot")]),
        wide("Reset", "Сбросить прогресс", 330, [call("/Canvas/ConfirmReset", "Show", component="PanelSwitch")],
             color="#ffffff"),
    ])


def confirm_reset():
    return panel("ConfirmReset", "Стереть всё?", (760, 400), [
        obj("Question", rect((0.5, 0), (0, 96), (680, 120), pivot=(0.5, 0)),
            text("Кристаллы, монеты, открытые герои и рекорды пропадут навсегда. Вернуть их будет нельзя.", 24)),
        button("Yes", rect((0.5, 1), (-170, -28), (300, 84), pivot=(0.5, 1)), "Да, стереть",
               [call("/Menu", "DelAllKeys"), call("/Canvas/ConfirmReset", "Hide", component="PanelSwitch"),
                call("/Canvas/SettingsPanel", "Hide", component="PanelSwitch")], size=26),
        button("No", rect((0.5, 1), (170, -28), (300, 84), pivot=(0.5, 1)), "Отмена",
               [call("/Canvas/ConfirmReset", "Hide", component="PanelSwitch")], color="#4cc9f0", size=26),
    ], close=False)


def open_box_panel():
    box_animator = {"type": "Animator", "states": [
        {"name": "idle", "duration": 1.4, "loop": True, "tracks": [
            {"property": "scale", "keys": [[0, 1], [0.7, 1.05], [1.4, 1]]}]},
        {"name": "shake", "parameter": "State", "value": 1, "duration": 0.7, "loop": False, "tracks": [
            {"property": "rotation", "keys": [[0, 0], [0.07, -12], [0.14, 12], [0.21, -14], [0.28, 14], [0.35, -12],
                                              [0.42, 12], [0.49, -8], [0.56, 8], [0.63, -4], [0.7, 0]]},
            {"property": "scale", "keys": [[0, 1], [0.6, 1.15], [0.7, 1.2]]}],
         "onEnd": [call("/Canvas/OpenBoxPanel/Box", "BMOpenBox", component="OpenBox")]},
        {"name": "open", "parameter": "State", "value": 2, "duration": 0.45, "loop": False, "tracks": [
            {"property": "scale", "keys": [[0, 0.4], [0.2, 1.15], [0.45, 1]]},
            {"property": "offsetY", "keys": [[0, -30], [0.45, 30]]}]},
    ]}
    text_animator = {"type": "Animator", "states": [
        {"name": "hidden", "duration": 1, "loop": True, "tracks": [{"property": "alpha", "keys": [[0, 0]]}]},
        {"name": "show", "parameter": "StateText", "value": 1, "duration": 0.4, "loop": False, "tracks": [
            {"property": "alpha", "keys": [[0, 0], [0.4, 1]]}, {"property": "offsetY", "keys": [[0, -24], [0.4, 0]]}]},
    ]}
    return obj("OpenBoxPanel", stretch(), children=[
        obj("Dim", stretch(), image("ui/white", "#05081af4")),
        obj("Glow", rect(pos=(0, -90), size=(440, 440)), image("ui/circle", "#f5c51833", raycast=False)),
        obj("Box", rect(pos=(0, -90), size=(320, 320)), image("box/0"),
            {"type": "Button", "onClick": [call("/Canvas/OpenBoxPanel/Box", "SetObject", component="OpenBox")]},
            box_animator,
            {"type": "OpenBox", "imageDescriptionAnim": "/Canvas/OpenBoxPanel/Description", "boxManager": "/Menu"}),
        obj("Description", rect(pos=(0, 170), size=(1000, 150)), text("", 30, bold=True, align="upperCenter",
                                                                       markupScale=2.2, outline=2), text_animator),
        obj("Hint", rect((0.5, 1), (0, -24), (900, 30), pivot=(0.5, 1)),
            text("Нажми на бокс, чтобы открыть, и ещё раз — чтобы закрыть", 18, HIGHLIGHT)),
    ], active=False)


def hero_card():
    return panel("HeroCard", "Герой", (900, 560), [
        obj("Picture", rect((0, 0.5), (40, 10), (300, 300), pivot=(0, 0.5)), image("hero/0", raycast=False)),
        obj("Description", rect((0, 0.5), (370, -20), (490, 260), pivot=(0, 0.5)),
            text("", 30, bold=True, align="middleLeft", markupScale=2.0)),
        button("Choose", rect((0, 1), (370, -36), (300, 84), pivot=(0, 1)), "Выбрать",
               [call("/Menu", "HeroChoice")], size=28),
    ])


def whats_new():
    news = ("• 149 героев: коты, школьники, блогеры, качки, аниме и легенды мемов\n"
            "• Девять боксов, у каждого свои герои\n"
            "• Коллекция и страница статистики\n"
            "• Раннер: прыгай, пригибайся, стреляй и собирай монеты\n"
            "• Скоро: полёт и арена")
    return panel("WhatsNew", "Что нового", (860, 460), [
        obj("News", rect((0.5, 0), (0, 100), (760, 220), pivot=(0.5, 0)), text(news, 24, align="upperLeft", lineSpacing=1.15)),
        button("Ok", rect((0.5, 1), (0, -28), (300, 80), pivot=(0.5, 1)), "Понятно", [call("/Menu", "CloseUpdatePanel")]),
    ], close=False, on_escape=[call("/Menu", "CloseUpdatePanel")])


LEVELS = [("Runner", "Раннер", "Прыгай, пригибайся и стреляй", True),
          ("Flyer", "Полёт", "Скоро", False),
          ("Shooter", "Арена", "Скоро", False)]


def game_mode_panel():
    """The level chooser: one card per mini-game; a card calls SwitchLvl with its level number."""
    cards = []
    for n, (name, title, subtitle, ready) in enumerate(LEVELS):
        on_click = [call("/Menu", "SwitchLvl", n, component="LoadingScreen")] if ready else []
        cards.append(obj(name, rect((0.5, 0), (-340 + n * 340, 110), (320, 330), pivot=(0.5, 0)),
                         image("ui/panel", "#ffffffff", 20),
                         {"type": "Button", "onClick": on_click, "interactable": ready}, children=[
            obj("Picture", rect((0.5, 0), (0, 10), (300, 188), pivot=(0.5, 0)),
                image(f"level/{name.lower()}", raycast=False)),
            obj("Title", rect((0.5, 0), (0, 204), (300, 44), pivot=(0.5, 0)), text(title, 32, "#ffffff", True)),
            obj("Subtitle", rect((0.5, 0), (0, 250), (300, 60), pivot=(0.5, 0)),
                text(subtitle, 18, HIGHLIGHT if ready else "#8a93b8")),
        ]))
    hint = obj("Hint", rect((0.5, 1), (0, -20), (900, 30), pivot=(0.5, 1)),
               text("Играешь активным героем; монеты забега идут на твой счёт", 18, HIGHLIGHT))
    return panel("GameModePanel", "Во что играем?", (1080, 520), cards + [hint])


def popup():
    return obj("Popup", rect(pos=(0, 230), size=(560, 96)), image("ui/panel", slice_=20), children=[
        obj("Label", stretch(8), text("Недостаточно средств", 28, ACCENT, True))], active=False)


def menu_object():
    canvas = "/Canvas"
    manager = {
        "type": "BoxManager", "updateList": 2, "panelUpdateList": canvas + "/WhatsNew",
        "updatingDroppedHeroes": "/Menu", "popupText": canvas + "/Popup", "numbersOpenHeroes": canvas + "/HeroCount/Label",
        "soundEffector": "/Menu", "AnimActiveHero": canvas + "/ActiveHero",
        "objectIconBox": canvas + "/OpenBoxPanel/Box", "activeHeroIcon": canvas + "/ActiveHero",
        "objectIconHero": canvas + "/HeroCard/Window/Picture", "textDescription": canvas + "/HeroCard/Window/Description",
        "textDescriptionOB": canvas + "/OpenBoxPanel/Description", "kristalText": canvas + "/Crystals/Value",
        "coinsText": canvas + "/Coins/Value", "panelOpenBox": canvas + "/OpenBoxPanel", "panelOpenHero": canvas + "/HeroCard",
        "box": [f"box/{n}" for n in range(9)], "priceBox": BOX_PRICES,
        "generalListOfHeroes": [f"{canvas}/CollectionPanel/Window/List/Content/Card{i}/Hero" for i in range(len(HEROES))],
        "descriptions": [description(i, h) for i, h in enumerate(HEROES)],
    }
    counters = {"type": "UpdatingCountersDroppedHeroes", "boxManager": "/Menu"}
    for n, field in enumerate(COUNTER_FIELDS):
        counters[field] = f"{canvas}/StatsPanel/Window/Counter{n}/Value"
    stats = {"type": "StatisticsTracking"}
    for n, field in enumerate(["numberOpenBox", "coinsEarned", "kristalsEarned", "adsViewed", "numberOpenFighters"]):
        stats[field] = f"{canvas}/StatsPanel/Window/Row{n}/Value"
    sounds = {"type": "SoundEffector", "audioSource": "/Menu", "openBoxSound": "box_open", "emptyBoxSound": "empty_box",
              "sound1": "buy", "btnSoundOld": "btn_old", "zeroMoney": "zero_money"}
    loader = {"type": "LoadingScreen", "loadLevel": ["runner", "flyer", "shooter"],
              "spriteLvl": [f"level/{name.lower()}" for name, *_ in LEVELS], "panelGameMode": canvas + "/GameModePanel",
              "imageLvl": canvas + "/GameModePanel/Window/Runner/Picture", "loadingScreen": canvas + "/LoadingPanel",
              "progressBar": canvas + "/LoadingPanel/Bar/Fill", "progressBarText": canvas + "/LoadingPanel/Percent"}
    return obj("Menu", {"type": "AudioSource"}, manager, sounds, counters, stats, {"type": "ManagedRandom"}, loader)


def scene():
    canvas_children = ([obj("Background", stretch(), image("menu/background", raycast=False))] + top_bar() +
                       active_hero() + main_buttons() + side_buttons() +
                       [boxes_panel(), collection_panel(), stats_panel(), settings_panel(), hero_card(),
                        open_box_panel(), confirm_reset(), whats_new(), game_mode_panel(), popup(),
                        loading_panel("Играешь активным героем: сменить его можно в коллекции")])
    return {"objects": [menu_object(), obj("Canvas", {"type": "Canvas"}, children=canvas_children)]}


if __name__ == "__main__":
    out = ROOT / "assets" / "scenes" / "menu.json"
    out.write_text(json.dumps(scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {out.relative_to(ROOT)}")
