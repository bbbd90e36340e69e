"""The hunting world's animals: the player's tiger, the prey (a deer
that watches and dashes, a boar that wanders), the predators (a wolf, and a raptor with its fire
effect) and the horses, all drawn with the builder's models. Each wild animal is a
template the world places and the spawner copies."""
from goat_gameplay_parts import animator, at, mesh
from model_looks import model_front, model_look, model_renderer
from ui import obj

# The family characters' coats, in the family menu's order; the world's manager picks one by
# the stored "Player".
CHARACTER_SKINS = [f"Character{k}" for k in range(6)]
COAT = CHARACTER_SKINS[0]


# How tall the player's tiger stands, as the family's tigers do.
TIGER_HEIGHT = 1.45


def bite_reach(model, height):
    """The distance between the tiger and an animal at which their drawn bodies meet, nose to
    nose: both sides bite from there, so a bite lands when the models visibly touch."""
    return round(model_front("tiger", TIGER_HEIGHT) + model_front(model, height), 2)


def tiger_model(coat=COAT):
    """The player's body: the tiger model wearing the coat the skins switch. The body's object
    stays at the middle of the body, where the world's eyes find the tiger; the model stands
    on the ground below it."""
    return obj("Coat", [model_renderer("tiger", height=TIGER_HEIGHT, material=coat,
                                       offset=(0, -0.95, 0))], position=[0, 0.95, 0])


def wild_animator(extra=()):
    return animator(("run", "attack", "die", "idle") + tuple(extra), (), [
        {"name": "die", "when": {"bool": "die", "is": True}},
        {"name": "attack", "when": {"bool": "attack", "is": True}},
        {"name": "run", "when": {"bool": "run", "is": True}},
        {"name": "idle"}])


def health_bar(height):
    """The health slider above the animal, with a small bar to see it by."""
    return obj("HealthBar", [{"type": "Slider", "value": 100, "minValue": 0, "maxValue": 100},
                             mesh("box", (1.0, 0.12, 0.12), "Danger")],
               position=[0, height + 0.5, 0])


def blood():
    return obj("Blood", [mesh("sphere", (1.2, 0.15, 1.2), "Danger")], active=False,
               position=[0, 0.08, 0])


def coin_image(height):
    return obj("CoinImage", [{"type": "SpriteRenderer", "sprite": "coin", "color": "#f2b632",
                              "size": [0.8, 0.8]}], active=False, position=[0, height + 1.2, 0])


def wild_animal(name, behaviour, model, height, color, sound, speed, extra=None):
    """A tagged wild animal drawn with `model`: capsule body, navigation agent, sound, blood,
    coin image, marker, and the reach at which it and the tiger bite each other."""
    reach = bite_reach(model, height)
    behaviour = dict(behaviour, damageRange=reach)
    if behaviour["type"] == "Attacker_general":
        behaviour.update(attackRadius=reach, reachAfterFirstBite=reach)
    comps = [
        wild_animator(),
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False,
         "constraints": ["rotationX", "rotationZ"]},
        {"type": "CapsuleCollider", "radius": 0.45, "height": height, "center": [0, height / 2, 0]},
        # Wild animals walk their paths alone: they seldom meet, and a crowd of them costs
        # several times as much.
        {"type": "NavMeshAgent", "speed": speed, "radius": 0.5, "height": height,
         "avoidOthers": False},
        {"type": "AudioSource", "clip": sound, "spatial": True},
        {"type": "MinimapItem", "color": color, "icon": "dot", "size": 1},
        behaviour,
        {"type": "StrikeReach", "reach": reach},
    ]
    kids = [model_look(model, height), health_bar(height), blood(), coin_image(height)] + (extra or [])
    return obj(name, comps, kids, tag="random")


# Each behaviour below gives only what differs from its type's own starting values (the member
# initialisers of the C++ types): the deer is a Runner_general as it comes.
def deer():
    return wild_animal("HuntingDeer", {
        "type": "Runner_general", "health": "HealthBar", "bloodParticles": "Blood",
    }, "deer", 1.6, [0.8, 0.55, 0.3, 1], "whoosh", 7)


def boar():
    return wild_animal("HuntingBoar", {
        "type": "Random_Runner_General", "health": "HealthBar", "bloodParticles": "Blood",
        "coinmoverimage": "CoinImage", "killReward": 40, "runSpeed": 5.5, "runawayDistance": 25,
    }, "boar", 1.0, [0.45, 0.3, 0.2, 1], "bleat", 1.5)


def predator(name, model, dino, reward, bite, damage=None):
    effect = [obj("DinoFire", [mesh("cone", (0.6, 1.2, 0.6), "Fire")], active=False,
                  position=[0, 1.3, 1.4], rotation=[90, 0, 0])] if dino else []
    behaviour = {
        "type": "Attacker_general", "health": "HealthBar", "bloodParticles": "Blood",
        "coinmoverimage": "CoinImage", "killReward": reward,
        "followSpeed": 14, "lookToward": 6, "biteDamage": bite, "_AudioClicp": "punch",
    }
    if damage is not None:
        behaviour["damage"] = damage
    if dino:
        behaviour["isDino"] = True
        behaviour["dinoParticles"] = "DinoFire"
    return wild_animal(name, behaviour, model, 1.4,
                       [0.9, 0.15, 0.1, 1], "roar", 3.5, effect)


# The predators' values, chosen so that one fought with bites dies in four bites at a cost of
# under 40, two are a close fight, and three (or one left alone) kill the player. Their reach
# (attackRadius) is the distance at which the player's bite lands on them (damageRange), where
# the drawn bodies touch: whatever can be bitten bites back. A wolf takes the predators' own 33 a bite
# (Attacker_general's damage), which leaves it at 1 before the killing bite, so it backs away;
# the raptor's 25 does not.
WOLF = {"bite": 8, "reward": 120}
RAPTOR = {"damage": 25, "bite": 8, "reward": 200}


def wolf():
    return predator("HuntingWolf", "wolf", False, WOLF["reward"], WOLF["bite"])


def raptor():
    return predator("HuntingRaptor", "raptor", True, RAPTOR["reward"], RAPTOR["bite"],
                    RAPTOR["damage"])


TEMPLATES = {"HuntingDeer": deer, "HuntingBoar": boar, "HuntingWolf": wolf,
             "HuntingRaptor": raptor}


def horse(name, pos, runner):
    """An untagged horse: the runner flees on its agent; the fighter drops onto the ground and
    locks there where it lands (collider_Check). A horse pays nothing, so it is no quarry: it
    has no health bar and takes no damage, and bites pass over it."""
    comps = [
        animator(("run", "attack", "die"), (), [
            {"name": "die", "when": {"bool": "die", "is": True}},
            {"name": "attack", "when": {"bool": "attack", "is": True}},
            {"name": "run", "when": {"bool": "run", "is": True}},
            {"name": "idle"}]),
        {"type": "CapsuleCollider", "radius": 0.6, "height": 2.6, "center": [0, 1.3, 0]},
        {"type": "Horse_controller_general", "terrain": "/Terrain",
         "runner" if runner else "attacker": True, "damage": 0},
        {"type": "MinimapItem", "color": [0.55, 0.35, 0.2, 1], "icon": "dot", "size": 1},
    ]
    if runner:
        comps.append({"type": "NavMeshAgent", "speed": 8, "radius": 0.6, "height": 2.6})
        comps.append({"type": "Rigidbody", "isKinematic": True, "useGravity": False})
        y = 0
    else:
        comps.append({"type": "Rigidbody", "mass": 300, "constraints": ["rotationX", "rotationY",
                                                                        "rotationZ"]})
        comps.append({"type": "SphereCollider", "isTrigger": True, "radius": 0.3,
                      "center": [0, 0.1, 0]})
        comps.append({"type": "collider_Check"})
        y = 6
    return obj(name, comps, [model_look("horse", 2.6)],
               **at((pos[0], y, pos[1])))
