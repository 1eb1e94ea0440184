"""Building blocks of the scene files that are made by script: anchored rectangles, objects, labels,
images, buttons, bindings and the dimmed panel with a centred window."""

ACCENT, COIN, CRYSTAL, HIGHLIGHT = "#e94560", "#f5c518", "#4cc9f0", "#9bf6ff"


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [0, 0], "sizeDelta": [-2 * inset, -2 * inset]}


def obj(name, *components, children=None, active=True, tag=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def text(value, size=22, color="#ffffff", bold=False, align="middleCenter", outline=0, **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "bold": bold, "alignment": align}
    if outline:
        t["outline"] = outline
    t.update(extra)
    return t


def image(sprite="", color="#ffffff", slice_=0, raycast=True, **extra):
    i = {"type": "Image", "sprite": sprite, "color": color}
    if slice_:
        i["slice"] = slice_
    if not raycast:
        i["raycastTarget"] = False
    i.update(extra)
    return i


def call(target, op, arg=None, component=None):
    b = {"target": target, "op": op}
    if component:
        b["component"] = component
    if arg is not None:
        b["arg"] = arg
    return b


def label(name, value, size=28, **kw):
    return obj(name, stretch(), text(value, size, bold=True, **kw))


def button(name, rt, caption, on_click, sprite="ui/button", color="#ffffff", size=28, interactable=True,
           extra_children=None, caption_color="#ffffff"):
    btn = {"type": "Button", "onClick": on_click}
    if not interactable:
        btn["interactable"] = False
    children = (extra_children or []) + ([label("Label", caption, size, color=caption_color)] if caption else [])
    return obj(name, rt, image(sprite, color, 24), btn, children=children)


def switch(name, target):
    return obj(name, {"type": "PanelSwitch", "target": target})


def panel(name, title, size, children, close=True, title_color="#ffffff", on_escape=None):
    """A full-screen overlay: a dim layer that takes every tap, and a centred window. Escape (or the
    phone's back button) closes it, or runs `on_escape`."""
    window_children = [obj("Title", rect((0.5, 0), (0, 24), (size[0] - 200, 56), pivot=(0.5, 0)),
                           text(title, 40, title_color, True, outline=3))]
    if close:
        window_children.append(button("Close", rect((1, 0), (-16, 16), (72, 72), pivot=(1, 0)), "✕",
                                      [call("/Canvas/" + name, "Hide", component="PanelSwitch")], size=32))
    escape = {"type": "EscapeCloses"}
    if on_escape:
        escape["onEscape"] = on_escape
    return obj(name, stretch(), {"type": "PanelSwitch", "target": "/Canvas/" + name}, escape, children=[
        obj("Dim", stretch(), image("ui/white", "#05081acc")),
        obj("Window", rect(size=size), image("ui/panel", slice_=20), children=window_children + children)],
        active=False)


def loading_panel(tip):
    """The full-screen panel of a loader: a bar at /Canvas/LoadingPanel/Bar/Fill, the number at
    /Canvas/LoadingPanel/Percent and a tip below."""
    return obj("LoadingPanel", stretch(), image("ui/white", "#0f1830ff"), children=[
        obj("Title", rect(pos=(0, -80), size=(800, 70)), text("Загрузка…", 44, "#ffffff", True, outline=3)),
        obj("Bar", rect(pos=(0, 10), size=(640, 40)), image("ui/white", "#1f2a48ff", raycast=False), children=[
            obj("Fill", stretch(4), image("ui/white", ACCENT, raycast=False, fillAmount=0))]),
        obj("Percent", rect(pos=(0, 70), size=(300, 50)), text("0", 32, HIGHLIGHT, True)),
        obj("Tip", rect(pos=(0, 200), size=(1000, 40)), text(tip, 22, "#8a93b8")),
    ], active=False)
