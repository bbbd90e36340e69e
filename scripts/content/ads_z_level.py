"""The "Z_Level" resource: the loading overlay a level-unlock video opens when no video is ready.

It is a canvas of its own above every screen, holding an ad loading panel that ends in a rewarded
video and then hides itself.
"""
from ui import *

overlay = canvas("Z_Level", [
    panel("Card", rect((0.5, 0.5), size=(700, 300)), PANEL, [
        text("Title", rect((0.5, 1), pos=(0, -62), size=(640, 60)), "Unlocking your level", 36,
             ACCENT, bold=True),
        obj("Bar", [rect((0.5, 0.5), pos=(0, -10), size=(560, 34)), image("#0e1823", "rounded"),
                    {"type": "Slider", "value": 0, "minValue": 0, "maxValue": 1}]),
        text("Percent", rect((0.5, 0), pos=(0, 56), size=(300, 44)), "0%", 28, WHITE, bold=True),
    ]),
], sort=50)
# A dimmed backdrop behind the card, so the screen below reads as waiting.
overlay["children"].insert(0, obj("Backdrop", [stretch(), image(OVERLAY)]))
overlay["components"].append({"type": "LoadingDelay", "IsRewardVideo": True,
                              "SliderBar": "Card/Bar", "loadingText": "Card/Percent"})
write("resources/Z_Level.json", overlay)
