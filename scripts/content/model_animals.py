"""The few numbers that make each animal itself, read by the model builder.

Sizes in metres, angles in degrees. `length` is the body from rump to chest, `height` the
height of the spine, `girth` the body's half width and half depth at the chest, `head` its
length, half width and half height, `snout` the muzzle's length and size against the head,
`neck` its length and rise, `tail` its length, radius and droop, `leg` a leg's half thickness.
`features` name the builder's extras; `solid` paints a part one colour from the fixed cells in
place of the coat; `fixed` gives those cells' colours. `coats` name the looks: the first is the
model's own, each other one is written as a skin picture.
"""

# The cells every animal shares unless it says otherwise.
FIXED = {"dark": "#2a2622", "eye": "#15120f", "nose": "#3a2a26", "horn": "#d8c9a3",
         "hoof": "#3b3129", "mane": "#3a2a1c", "white": "#f4efe2", "pink": "#e0a0a0",
         "cloth": "#2f4f8f", "cloth2": "#2b2f3a", "skin": "#e8b48a", "metal": "#5a5f66",
         "accent": "#f2b632"}

# the family characters, the story's brown and white tigers, the cubs and the race rival
TIGER_COATS = ["CharacterCoat%d" % k for k in range(6)] + ["TigerBrownCoat", "TigerWhiteCoat",
                                                          "TigerCubCoat", "TigerRivalCoat"]

SPECIES = {
    "tiger": dict(length=1.35, height=0.82, girth=(0.27, 0.3), hip_girth=(0.24, 0.28), leg=0.085,
                  neck=(0.28, 25), neck_girth=0.17, head=(0.3, 0.2, 0.17), snout=(0.14, 0.7),
                  head_pitch=5, ears="round", tail=(1.05, 0.05, 45), stride=30, belly=0.95,
                  walk_period=1.1, run_period=0.5, run_gait="gallop", attack="bite",
                  hoof="coat", nose="pink", coats=TIGER_COATS, extra_clips={"lie": "lie"}),
    "goat": dict(length=0.85, height=0.72, girth=(0.2, 0.24), leg=0.05, neck=(0.3, 50),
                 neck_girth=0.1, head=(0.22, 0.11, 0.11), snout=(0.16, 0.7), head_pitch=40,
                 ears="side", tail=(0.16, 0.04, -40), stride=26, walk_period=0.9,
                 run_period=0.45, run_gait="trot", attack="butt", horn_size=0.14,
                 features=("horns", "beard"), fixed={"mane": "#8c8270", "horn": "#7a6a55"},
                 coats=["GoatCoat%d" % k for k in range(4)] + ["GoatRival"],
                 extra_clips={"lie": "lie", "finish": "hop"}),
    "deer": dict(length=1.0, height=1.0, girth=(0.19, 0.23), leg=0.045, neck=(0.42, 55),
                 neck_girth=0.09, head=(0.2, 0.1, 0.1), snout=(0.18, 0.6), head_pitch=45,
                 ears="pointed", tail=(0.14, 0.05, -30), stride=30, walk_period=1.0,
                 run_period=0.5, thigh=2.0, features=("antlers",), coats=["Deer"]),
    "wolf": dict(length=1.0, height=0.7, girth=(0.17, 0.22), leg=0.055, neck=(0.25, 30),
                 neck_girth=0.12, head=(0.22, 0.12, 0.11), snout=(0.2, 0.55), head_pitch=10,
                 ears="pointed", tail=(0.6, 0.07, 35), stride=30, walk_period=0.9,
                 run_period=0.45, attack="bite", hoof="coat2", coats=["Wolf"]),
    "boar": dict(length=0.9, height=0.55, girth=(0.24, 0.28), hip_girth=(0.2, 0.24), leg=0.05,
                 neck=(0.12, 10), neck_girth=0.2, head=(0.24, 0.15, 0.16), snout=(0.2, 0.6),
                 head_pitch=25, ears="pointed", tail=(0.2, 0.025, 60), withers=0.06,
                 stride=24, walk_period=0.8, run_period=0.4, run_gait="trot", attack="butt",
                 features=("tusks", "snout_disc"), fixed={"pink": "#4a3428"}, coats=["Boar"]),
    "horse": dict(length=1.4, height=1.35, girth=(0.27, 0.33), leg=0.07, neck=(0.62, 55),
                  neck_girth=0.14, head=(0.3, 0.12, 0.14), snout=(0.28, 0.8), head_pitch=55,
                  ears="pointed", tail=(0.45, 0.06, 20), stride=28, walk_period=1.2,
                  run_period=0.6, attack="butt", features=("mane", "mane_tail"),
                  fixed={"mane": "#2a1c12"}, coats=["Horse"]),
    "sheep": dict(length=0.85, height=0.62, girth=(0.27, 0.27), leg=0.045, neck=(0.2, 40),
                  neck_girth=0.1, head=(0.2, 0.1, 0.11), snout=(0.12, 0.7), head_pitch=35,
                  ears="side", tail=(0.12, 0.05, -10), stride=22, walk_period=0.9,
                  run_period=0.45, run_gait="trot", attack="butt", features=("wool",),
                  solid={"head": "dark", "legs": "dark"}, coats=["Sheep"]),
    "cow": dict(length=1.4, height=1.1, girth=(0.32, 0.38), leg=0.075, neck=(0.3, 25),
                neck_girth=0.18, head=(0.3, 0.16, 0.16), snout=(0.18, 0.8), head_pitch=35,
                ears="side", tail=(0.7, 0.03, 75), tail_tuft="dark", stride=22,
                walk_period=1.3, run_period=0.6, run_gait="trot", attack="butt",
                features=("short_horns",), coats=["Cow", "CowAngry", "Cattle"]),
    "pig": dict(length=0.85, height=0.5, girth=(0.26, 0.26), leg=0.05, neck=(0.08, 10),
                neck_girth=0.2, head=(0.2, 0.15, 0.15), snout=(0.12, 0.65), head_pitch=10,
                ears="droop", tail=(0.14, 0.02, -60), stride=20, walk_period=0.8,
                run_period=0.4, run_gait="trot", attack="butt", features=("snout_disc",),
                hoof="dark", nose="dark", fixed={"pink": "#e8a89a"}, coats=["Pig"]),
    "rhino": dict(length=1.7, height=1.0, girth=(0.4, 0.42), leg=0.1, neck=(0.2, 5),
                  neck_girth=0.27, head=(0.38, 0.2, 0.2), snout=(0.3, 0.75), head_pitch=30,
                  ears="pointed", tail=(0.35, 0.03, 70), withers=0.08, thigh=1.5, stride=20,
                  walk_period=1.3, run_period=0.6, run_gait="trot", attack="butt",
                  features=("nose_horn",), nose="dark", coats=["Rhino"]),
    # The raptor walks on its hind legs: the front pair are small arms that never touch down.
    "raptor": dict(length=0.9, height=1.1, girth=(0.2, 0.25), leg=0.07, thigh=1.8, neck=(0.35, 50),
                   neck_girth=0.1, head=(0.25, 0.11, 0.12), snout=(0.25, 0.7), head_pitch=-5,
                   ears="none", tail=(1.1, 0.09, -5), biped=True, stride=24, walk_period=0.9,
                   run_period=0.45, run_gait="biped", attack="bite", hoof="dark",
                   features=("jaws",), coats=["Raptor"]),
}
