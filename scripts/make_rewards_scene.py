#!/usr/bin/env python3
"""Writes the menu's crystal-source pieces and a scene to try them on their own.

assets/scenes/menu/rewards_*.json each hold one object of the menu (the reward components, a panel)
or, for the side buttons, a list of objects; their references name the menu's paths (/Menu, /Canvas/...), so they drop into
the menu as they are. assets/scenes/rewards_test.json puts them on a small menu of its own: the
reward components, the balance labels, the side buttons and the panels. Run it after changing a
piece below; the results are committed.
"""
import json
import pathlib

from scene_blocks import ACCENT, CRYSTAL, HIGHLIGHT, button, call, image, label, obj, panel, rect, stretch, text

ROOT = pathlib.Path(__file__).resolve().parent.parent
PIECES = ROOT / "assets" / "scenes" / "menu"
REWARDS = "/Rewards"
ADVERT_PICTURES = ["ads/runner", "ads/boxes", "ads/arena"]
# Advert types 0, 1 and 2: what each pays, and the count label of the counted ones.
ADVERT_OFFERS = [("+50", "за каждый просмотр", None), ("+150", "за каждые 2 просмотра", "0/2"),
                 ("+400", "за каждые 4 просмотра", "0/4")]
STORE_LINKS = ["Quillot", "Pixel Pets", "Все наши игры"]


def show(path):
    return call(path, "Show", component="PanelSwitch")


def hide(path):
    return call(path, "Hide", component="PanelSwitch")


def rewards_object():
    """The crystal sources' components. The menu's sound player is at /Menu."""
    canvas = "/Canvas"
    adverts = canvas + "/AdvertsPanel/Window"
    stub = canvas + "/AdsStubPanel/Window"
    counts = [f"{adverts}/Offer{n}/Count" for n in (1, 2)]
    return obj("Rewards",
               {"type": "GiftCrystals", "soundEffector": "/Menu", "panelGiftKristals": canvas + "/GiftPanel",
                "panelGiftKristalsText": canvas + "/GiftPanel/Window/Amount", "status": canvas + "/SideButtons/Gift/Label",
                "claimBtn": canvas + "/SideButtons/Gift"},
               {"type": "AdsTimer", "statusAds": adverts + "/Wait",
                "statusAdsLoadingPanel": canvas + "/LoadingAdsPanel/Window/Message"},
               {"type": "AdvertisingStubTimer", "statusAdsStub": stub + "/Confirm/Label", "claimBtnAdsStub": stub + "/Confirm",
                "panelAdsStub": canvas + "/AdsStubPanel",
                "adType": [f"{stub}/Picture{n}" for n in range(len(ADVERT_PICTURES))],
                "textNumAd": counts, "adsTimer": REWARDS},
               {"type": "RewAdController", "adsTimer": REWARDS, "advertisingStubTimer": REWARDS,
                "panelLoadingAds": canvas + "/LoadingAdsPanel", "textNumAd": counts},
               {"type": "InstallAdsGame"},
               {"type": "Promocodes", "inputFieldPromocod": canvas + "/PromoPanel/Window/Field",
                "panelPopupText": canvas + "/Popup", "incorrectPromocode": canvas + "/Popup/Label"},
               {"type": "AdvertScreen", "panel": canvas + "/AdvertScreen",
                "pictures": [f"{canvas}/AdvertScreen/Picture{n}" for n in range(len(ADVERT_PICTURES))],
                "countdown": canvas + "/AdvertScreen/Countdown"})


def side_buttons():
    """The right-hand side buttons: the gift (its label is the gift's countdown), adverts, promo code."""
    def small(name, caption, y, on_click):
        return button(name, rect((1, 0.5), (-32, y), (190, 64), pivot=(1, 0.5)), caption, on_click,
                      sprite="ui/button_disabled", color=CRYSTAL, size=22)
    return [small("Gift", "Подарок", -10, [call(REWARDS, "ClaimReward", component="GiftCrystals")]),
            small("Adverts", "Реклама", 70, [show("/Canvas/AdvertsPanel")]),
            small("Promo", "Промокод", 150, [show("/Canvas/PromoPanel")])]


def gift_panel():
    return panel("GiftPanel", "Подарок", (620, 420), [
        obj("Icon", rect((0.5, 0), (0, 96), (120, 120), pivot=(0.5, 0)), image("ui/crystal", raycast=False)),
        obj("Amount", rect((0.5, 0), (0, 222), (520, 100), pivot=(0.5, 0)), text("Кристаллы\n+0", 36, CRYSTAL, True)),
        button("Take", rect((0.5, 1), (0, -24), (280, 76), pivot=(0.5, 1)), "Забрать", [hide("/Canvas/GiftPanel")]),
    ])


def adverts_panel():
    offers = []
    for n, (reward, rule, count) in enumerate(ADVERT_OFFERS):
        children = [
            obj("Icon", rect((0.5, 0), (-50, 20), (72, 72), pivot=(0.5, 0)), image("ui/crystal", raycast=False)),
            obj("Reward", rect((0.5, 0), (40, 26), (120, 60), pivot=(0.5, 0)), text(reward, 34, CRYSTAL, True, "middleLeft")),
            obj("Rule", rect((0.5, 0), (0, 104), (270, 30), pivot=(0.5, 0)), text(rule, 18, HIGHLIGHT)),
            button("Watch", rect((0.5, 1), (0, -18), (230, 70), pivot=(0.5, 1)), "Смотреть",
                   [call(REWARDS, "ShowRewardedAd", n, component="RewAdController")], size=26),
        ]
        if count:
            children.append(obj("Count", rect((0.5, 0), (0, 140), (200, 40), pivot=(0.5, 0)), text(count, 28, "#ffffff", True)))
        offers.append(obj(f"Offer{n}", rect((0.5, 0), (-310 + n * 310, 96), (290, 290), pivot=(0.5, 0)),
                          image("ui/panel", "#ffffffff", 20), children=children))
    wait = obj("Wait", rect((0.5, 0), (0, 396), (600, 34), pivot=(0.5, 0)), text(" ", 22, ACCENT, True))
    links = [obj("StoreCaption", rect((0.5, 1), (0, -96), (900, 28), pivot=(0.5, 1)),
                 text("Наши другие игры в магазине", 18, HIGHLIGHT))]
    for n, caption in enumerate(STORE_LINKS):
        links.append(button(f"Store{n + 1}", rect((0.5, 1), (-290 + n * 290, -24), (270, 64), pivot=(0.5, 1)), caption,
                            [call(REWARDS, "InstallGame", n + 1, component="InstallAdsGame")], color=CRYSTAL, size=22))
    return panel("AdvertsPanel", "Кристаллы за рекламу", (1000, 600), offers + [wait] + links)


def loading_ads_panel():
    """Shown by an advert button while the pause between adverts runs; the message counts down."""
    return panel("LoadingAdsPanel", "Реклама", (800, 380), [
        obj("Message", rect((0.5, 0), (0, 100), (720, 130), pivot=(0.5, 0)), text("", 26, lineSpacing=1.15)),
        button("Ok", rect((0.5, 1), (0, -24), (260, 76), pivot=(0.5, 1)), "Понятно", [hide("/Canvas/LoadingAdsPanel")]),
    ])


def stub_panel():
    """The in-house advert: one picture per opening; the confirm button pays once 15 seconds have passed.
    There is no close button: Escape (the phone's back button) leaves without pay."""
    pictures = [obj(f"Picture{n}", rect((0.5, 0), (0, 96), (560, 315), pivot=(0.5, 0)), image(sprite, raycast=False),
                    active=False) for n, sprite in enumerate(ADVERT_PICTURES)]
    return panel("AdsStubPanel", "Реклама", (760, 600), pictures + [
        obj("Hint", rect((0.5, 0), (0, 420), (680, 30), pivot=(0.5, 0)),
            text("Посмотри нашу рекламу — и кристаллы твои", 20, HIGHLIGHT)),
        button("Confirm", rect((0.5, 1), (0, -24), (260, 76), pivot=(0.5, 1)), "OK",
               [call(REWARDS, "ClaimAdsStub", component="AdvertisingStubTimer")], size=30),
    ], close=False)


def advert_screen():
    """The local advertising service's full-screen "video": one of the promotions with the seconds
    left; closing it early forgoes the reward."""
    close = [call(REWARDS, "Close", component="AdvertScreen")]
    pictures = [obj(f"Picture{n}", rect(pos=(0, 10), size=(840, 472)), image(sprite, raycast=False), active=False)
                for n, sprite in enumerate(ADVERT_PICTURES)]
    return obj("AdvertScreen", stretch(), {"type": "EscapeCloses", "onEscape": close}, children=[
        obj("Dim", stretch(), image("ui/white", "#000000ff")),
        *pictures,
        obj("Tag", rect((0, 0), (32, 28), (200, 40), pivot=(0, 0)), text("Реклама", 22, "#8a93b8", True, "middleLeft")),
        obj("Countdown", rect((0.5, 1), (0, -40), (600, 40), pivot=(0.5, 1)), text("", 24, HIGHLIGHT, True)),
        button("Close", rect((1, 0), (-24, 20), (72, 72), pivot=(1, 0)), "✕", close, size=32),
    ], active=False)


def promo_panel():
    field = obj("Field", rect((0.5, 0), (0, 110), (520, 72), pivot=(0.5, 0)), image("ui/white", "#0f1830ff"),
                {"type": "InputField", "textComponent": "/Canvas/PromoPanel/Window/Field/Text",
                 "placeholder": "/Canvas/PromoPanel/Window/Field/Placeholder", "characterLimit": 32},
                children=[obj("Text", stretch(14), text("", 28, "#ffffff", align="middleLeft", richText=False)),
                          obj("Placeholder", stretch(14), text("Введи промокод", 28, "#5a6488", align="middleLeft"))])
    return panel("PromoPanel", "Промокод", (700, 380), [
        field,
        obj("Hint", rect((0.5, 0), (0, 194), (600, 30), pivot=(0.5, 0)),
            text("Каждый промокод дарит кристаллы один раз", 18, HIGHLIGHT)),
        button("Activate", rect((0.5, 1), (0, -24), (300, 76), pivot=(0.5, 1)), "Активировать",
               [call(REWARDS, "PromoCodeActivation", component="Promocodes")], size=26),
    ])


# Where each piece goes: the components at the scene's root, the rest under /Canvas (the side
# buttons inside /Canvas/SideButtons, the panels before /Canvas/Popup so the popup shows over them).
PIECE_FILES = {
    "rewards_components.json": rewards_object,
    "rewards_side_buttons.json": side_buttons,
    "rewards_gift_panel.json": gift_panel,
    "rewards_adverts_panel.json": adverts_panel,
    "rewards_loading_ads_panel.json": loading_ads_panel,
    "rewards_stub_panel.json": stub_panel,
    "rewards_promo_panel.json": promo_panel,
    "rewards_advert_screen.json": advert_screen,
}
CANVAS_PANELS = ["rewards_gift_panel.json", "rewards_adverts_panel.json", "rewards_loading_ads_panel.json",
                 "rewards_stub_panel.json", "rewards_promo_panel.json", "rewards_advert_screen.json"]


def write_pieces():
    PIECES.mkdir(parents=True, exist_ok=True)
    for name, make in PIECE_FILES.items():
        (PIECES / name).write_text(json.dumps(make(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")


def piece(name):
    return json.loads((PIECES / name).read_text(encoding="utf-8"))


def test_scene():
    """A menu of its own: the balance, the side buttons, the panels and the popup."""
    menu = obj("Menu", {"type": "AudioSource"},
               {"type": "BoxManager", "kristalText": "/Canvas/Crystals/Value", "coinsText": "/Canvas/Coins/Value",
                "popupText": "/Canvas/Popup", "soundEffector": "/Menu"},
               {"type": "SoundEffector", "audioSource": "/Menu", "openBoxSound": "box_open", "zeroMoney": "zero_money"})

    def balance(name, icon, x, color):
        return obj(name, rect((1, 0), (x, 24), (210, 68), pivot=(1, 0)), image("ui/panel", slice_=20), children=[
            obj("Icon", rect((0, 0.5), (10, 0), (52, 52), pivot=(0, 0.5)), image(icon, raycast=False)),
            obj("Value", rect((1, 0.5), (-18, 0), (130, 56), pivot=(1, 0.5)), text("0", 30, color, True, "middleRight"))])
    popup = obj("Popup", rect(pos=(0, 230), size=(560, 96)), image("ui/panel", slice_=20), children=[
        obj("Label", stretch(8), text("Недостаточно средств", 28, ACCENT, True))], active=False)
    canvas = [obj("Background", stretch(), image("menu/background", raycast=False)),
              obj("Title", rect((0, 0), (32, 24), (700, 60), pivot=(0, 0)),
                  text("Кристаллы: подарок, реклама, промокоды", 24, "#ffffff", True, "middleLeft")),
              balance("Crystals", "ui/crystal", -262, CRYSTAL), balance("Coins", "ui/coin", -32, "#f5c518"),
              obj("SideButtons", stretch(), children=piece("rewards_side_buttons.json"))]
    canvas += [piece(name) for name in CANVAS_PANELS] + [popup]
    return {"objects": [menu, piece("rewards_components.json"), obj("Canvas", {"type": "Canvas"}, children=canvas)]}


if __name__ == "__main__":
    write_pieces()
    out = ROOT / "assets" / "scenes" / "rewards_test.json"
    out.write_text(json.dumps(test_scene(), ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {PIECES.relative_to(ROOT)}/rewards_*.json and {out.relative_to(ROOT)}")
