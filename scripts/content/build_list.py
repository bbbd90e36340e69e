"""The scene build list, content/build.json, in the order of the modes table's "scenes"."""
from ui import MODE_TABLE, write

if __name__ == "__main__":
    write("build.json", {"comment": "The scene build list: index 0 opens at launch. Written from "
                                    "content/config/modes.json.",
                         "scenes": MODE_TABLE["scenes"]})
