#!/usr/bin/env python3
"""Writes the placeholder levels 0-29 (simple fixtures; the scenes list the designed levels).

The placeholders are simple and drivable: a straight road along +z with one to three ramp-plateau-ramp
humps, coins, checkpoints after each hump, fail strips beside the road and a fail volume below the
world, a finish volume and the centre line as the drivable path. The designed levels replace them;
until then every level number a tier can choose opens a real level. Levels sit side by side along x so
that no two ever overlap, even though a scene shows only one at a time.

Run from anywhere: python3 assets/levels/make_placeholder_levels.py
"""
import json
import math
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = 30
SPACING = 18.0  # metres between the centre lines of neighbouring levels
ROAD_WIDTH = 10.0
SURFACES = ["asphalt", "concrete", "dirt", "grass", "sand"]


def r(v):
    return round(v, 3)


def vec(*v):
    return [r(x) for x in v]


def level_file(i):
    x0 = (i - (LEVELS - 1) / 2.0) * SPACING
    humps = 1 + i % 3
    # Gentle enough that a car held at full throttle stays on the road over every hump (slopes of
    # 4 to 8 degrees); real jumps belong to the designed levels.
    rise = 0.6 + 0.07 * (i % 10)         # 0.6 .. 1.23 m
    run = 9.0 + 0.5 * (i % 3)            # 9 .. 10 m
    plateau = 12.0 + 2.0 * (i % 5)
    gap = 18.0
    props, coins, checkpoints, path = [], [], [], [vec(x0, 0.5, 0.0)]
    z = 25.0
    for h in range(humps):
        top = z + run
        far = top + plateau
        foot_down = far + run
        props.append({"name": f"RampUp{h}", "kind": "ramp", "position": vec(x0, 0.0, z),
                      "size": vec(8.0, rise, run)})
        props.append({"name": f"Plateau{h}", "kind": "block", "position": vec(x0, rise / 2.0, (top + far) / 2.0),
                      "size": vec(8.0, rise, plateau)})
        props.append({"name": f"RampDown{h}", "kind": "ramp", "position": vec(x0, 0.0, foot_down),
                      "rotation": vec(0, 180, 0), "size": vec(8.0, rise, run)})
        path += [vec(x0, 0.5, z - 2.0), vec(x0, rise + 0.5, top + 1.0), vec(x0, rise + 0.5, far - 1.0),
                 vec(x0, 0.5, foot_down + 2.0)]
        coins.append(vec(x0, rise + 1.0, (top + far) / 2.0))
        coins.append(vec(x0, 1.0, foot_down + gap / 2.0 - 3.0))
        cp_z = foot_down + gap / 2.0
        checkpoints.append({"name": f"Checkpoint{h}", "position": vec(x0, 2.0, cp_z), "size": vec(ROAD_WIDTH, 4.0, 1.0),
                            "resetPoint": vec(0.0, -1.4, 0.0)})
        z = foot_down + gap
    if i == 15:  # the level whose coins pay at once carries a longer coin line
        coins += [vec(x0, 1.0, z - 6.0 + 1.5 * k) for k in range(4)]
    end = z + 10.0
    finish_center = vec(x0, 2.0, end + 2.0)
    path.append(vec(x0, 0.5, end + 2.0))
    length = end + 20.0
    surfaces = [{"surface": "asphalt", "position": vec(x0, -0.045, length / 2.0 - 5.0),
                 "size": vec(ROAD_WIDTH, 0.1, length + 10.0)}]
    patch = SURFACES[i % len(SURFACES)]
    if patch != "asphalt":
        surfaces.append({"surface": patch, "position": vec(x0, -0.04, 12.0), "size": vec(ROAD_WIDTH, 0.1, 14.0)})
    side = ROAD_WIDTH / 2.0 + 3.0
    fail = [{"name": "Fail", "position": vec(x0 - side, 1.0, length / 2.0), "size": vec(4.0, 2.0, length + 20.0)},
            {"name": "Fail", "position": vec(x0 + side, 1.0, length / 2.0), "size": vec(4.0, 2.0, length + 20.0)},
            {"name": "Fail", "position": vec(x0, -15.0, length / 2.0), "size": vec(SPACING, 10.0, length + 60.0)}]
    camera_zones = []
    if i >= 20:
        camera_zones.append({"name": "CamZone0", "position": vec(x0, 2.0, 40.0), "size": vec(ROAD_WIDTH, 4.0, 6.0)})
    return {
        "format": "stuntdrive.level",
        "version": 1,
        "level": i,
        "name": f"Placeholder {i}",
        "parTime": r(length / 10.0 + 8.0),
        "start": {"position": vec(x0, 0.5, 0.0), "rotation": vec(0, 0, 0)},
        "mission": {
            "props": props,
            "surfaces": surfaces,
            "checkpoints": checkpoints,
            "coins": [{"position": c} for c in coins],
            "failZones": fail,
            "finish": {"position": finish_center, "size": vec(ROAD_WIDTH, 4.0, 4.0)},
            "cameraZones": camera_zones,
        },
        "path": path,
    }


def dump(obj, path):
    text = json.dumps(obj, indent=2)
    # Number arrays on one line: they are coordinates and read better that way.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]", lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def main():
    files = []
    for i in range(LEVELS):
        name = f"placeholder/level{i:02d}.json"
        dump(level_file(i), os.path.join(HERE, name))
        files.append(name)
    # The scene files list the designed levels now (make_levels.py writes them); the placeholders
    # stay as simple fixtures for tests and benchmarks.


if __name__ == "__main__":
    main()
