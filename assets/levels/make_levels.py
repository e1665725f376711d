#!/usr/bin/env python3
"""Writes the designed levels of both level scenes, their autopilot speed plans and the scene files.

Every course is an elevated deck (6 m above the ground) assembled from modules by a "turtle" that
walks forward and turns: straights, banked turns with an outer rail, ramp jumps over a gap, narrow
railed bridges, sideways-swaying moving platforms, slaloms round blocks and step-up climbs. Falling
off lands in the fail volume that fills the space under the deck (water, lava or the void, drawn by
the level look), so in the stunt scene the car goes back to the last checkpoint and in the classic
scene the attempt ends. A checkpoint stands at the start of the run-up before every hard module,
far enough back that a car put back there reaches the module's speed again.

Difficulty d (0 .. 1) sets road width, gap lengths, bank, sway and the number of modules: the easy
tier 20-29 spans d = 0.0 .. 0.3, the hard tier 0-9 d = 0.3 .. 0.65, the impossible tier 10-19
d = 0.65 .. 1.0; level 15 is the stunt park (coins pay at once there). The classic scene has its own
twelve levels (d = 0.1 .. 0.7) with a gentler mix, because one fall ends the attempt.

Beside each levelNN.json goes levelNN.drive.json: the autopilot's target speed and boost flag for
each path point (jump speeds come from the ballistic flight with a margin). The par time is a good
run's time: the plan driven with the acceleration and braking the player car manages, plus 10 %.

Run from anywhere: python3 assets/levels/make_levels.py
"""
import json
import math
import os
import random
import re

HERE = os.path.dirname(os.path.abspath(__file__))
G = 9.81
DECK = 6.0           # (m) deck top above the ground
THICK = 1.0          # (m) deck slabs: thick so a landing car cannot pass through in one 50 Hz step
ACCEL = 2.6          # (m/s^2) what car 0 gains from a standstill, averaged, for run-ups and par
BRAKE = 4.0          # (m/s^2) planned braking
RAIL_H = 0.7


def r(v):
    return round(v, 3)


def vec(*v):
    return [r(x) for x in v]


class Course:
    def __init__(self, level, name, d, seed):
        self.level, self.name, self.d = level, name, d
        self.rng = random.Random(seed)
        # Courses start 200 m out along +z: the car templates wait at the origin, and a template inside
        # the fail volume would report a fall the moment the level starts.
        self.x, self.z, self.h, self.y = 0.0, 200.0, 0.0, DECK
        self.props, self.checkpoints, self.coins, self.surfaces = [], [], [], []
        self.path, self.speeds, self.boost = [], [], []
        self.n = 0
        self.width = r(10.0 - 4.0 * d)
        self.surface = "asphalt"
        self.cruise = 15.0 + 6.0 * d
        self.xs, self.zs = [0.0], [200.0]

    # --- turtle helpers
    def fwd(self, h=None):
        h = self.h if h is None else h
        return math.sin(math.radians(h)), math.cos(math.radians(h))

    def right(self, h=None):
        h = self.h if h is None else h
        return math.cos(math.radians(h)), -math.sin(math.radians(h))

    def at(self, ahead, side=0.0, h=None):
        fx, fz = self.fwd(h)
        rx, rz = self.right(h)
        return self.x + fx * ahead + rx * side, self.z + fz * ahead + rz * side

    def name_of(self, kind):
        self.n += 1
        return f"{kind}{self.n}"

    def mark(self, x, z):
        self.xs.append(x)
        self.zs.append(z)

    def point(self, x, z, y, speed, boost=0):
        self.path.append(vec(x, y + 0.5, z))
        self.speeds.append(r(speed))
        self.boost.append(boost)
        self.mark(x, z)

    def advance(self, length):
        self.x, self.z = self.at(length)

    def deck(self, length, width=None, surface=None, rail=False):
        width = width or self.width
        cx, cz = self.at(length / 2.0)
        prop = {"name": self.name_of("Deck"), "kind": "block", "position": vec(cx, self.y - THICK / 2, cz),
                "rotation": vec(0, self.h, 0), "size": vec(width, THICK, length + 0.4)}
        if surface or self.surface != "asphalt":
            prop["surface"] = surface or self.surface
        self.props.append(prop)
        self.mark(*self.at(length, width / 2))
        self.mark(*self.at(length, -width / 2))

    def line(self, length, speed, step=10.0, boost=0, coins=0):
        """Path points along a straight run (the deck is laid separately)."""
        k = max(1, int(math.ceil(length / step)))
        for i in range(1, k + 1):
            x, z = self.at(length * i / k)
            self.point(x, z, self.y, speed, boost)
        for i in range(coins):
            x, z = self.at(length * (i + 1) / (coins + 1))
            self.coins.append(vec(x, self.y + 1.0, z))

    def checkpoint(self):
        x, z = self.at(1.0)
        self.checkpoints.append({"name": f"Checkpoint{len(self.checkpoints)}", "position": vec(x, self.y + 2.0, z),
                                 "rotation": vec(0, self.h, 0), "size": vec(self.width + 1.0, 4.0, 1.0),
                                 "resetPoint": vec(0.0, -1.4, 0.0)})

    # --- modules
    def straight(self, length, coins=0, speed=None):
        self.deck(length)
        self.line(length, speed or self.cruise, coins=coins)
        self.advance(length)

    def runup(self, speed):
        """A checkpoint and a straight long enough to reach speed from a standstill."""
        length = max(25.0, speed * speed / (2.0 * ACCEL) + 12.0)
        self.checkpoint()
        self.deck(length)
        self.line(length, speed)
        self.advance(length)

    def turn(self, angle, radius, bank):
        pieces = max(3, int(math.ceil(abs(angle) / 8.0)))
        step = angle / pieces
        chord = 2.0 * radius * math.sin(math.radians(abs(step)) / 2.0)
        side = 1.0 if angle > 0 else -1.0
        speed = min(self.cruise, math.sqrt((0.55 + math.sin(math.radians(bank))) * G * radius))
        for i in range(pieces):
            # The bank eases in and out over the first and last piece so no wheel meets a lip.
            share = 0.5 if i in (0, pieces - 1) else 1.0
            roll = -side * bank * share  # raise the outer edge
            mid = self.h + step / 2.0
            cx, cz = self.at(chord / 2.0, h=mid)
            prop = {"name": self.name_of("Bend"), "kind": "block", "position": vec(cx, self.y - THICK / 2, cz),
                    "rotation": vec(0, mid, roll), "size": vec(self.width, THICK, chord + 1.2)}
            if self.surface != "asphalt":
                prop["surface"] = self.surface
            self.props.append(prop)
            # Outer rail: keeps a car that runs wide on the deck.
            ox, oz = self.at(chord / 2.0, -side * (self.width / 2.0 + 0.25), h=mid)
            lift = math.sin(math.radians(bank * share)) * self.width / 2.0
            self.props.append({"name": self.name_of("Rail"), "kind": "block",
                               "position": vec(ox, self.y + lift + RAIL_H / 2 - 0.2, oz),
                               "rotation": vec(0, mid, 0), "size": vec(0.5, RAIL_H + 0.4, chord + 1.2),
                               "surface": "concrete"})
            self.x, self.z = self.at(chord, h=mid)
            self.h += step
            self.point(self.x, self.z, self.y, speed)
            if i == pieces // 2:
                ox, oz = self.at(0.0, -side * self.width * 0.3)
                self.coins.append(vec(ox, self.y + 1.0, oz))
        self.mark(*self.at(0, self.width))
        self.mark(*self.at(0, -self.width))

    def jump(self, gap, angle):
        run = 8.0
        rise = r(run * math.tan(math.radians(angle)))
        a = math.radians(angle)
        # Take-off speed that clears the gap and lands 5 m into the landing deck, plus a margin.
        target = gap + run * 0.0 + 5.0

        def reach(v):
            vy = v * math.sin(a)
            t = (vy + math.sqrt(vy * vy + 2 * G * rise)) / G
            return v * math.cos(a) * t

        v = 5.0
        while reach(v) < target:
            v += 0.25
        v = min(32.0, v * 1.2)
        self.runup(v)
        # Ramp on the deck's end, the deck runs on beneath it so the ramp has solid ground.
        self.deck(run)
        self.props.append({"name": self.name_of("Kicker"), "kind": "ramp", "position": vec(self.x, self.y, self.z),
                           "rotation": vec(0, self.h, 0), "size": vec(self.width, rise, run), "surface": "concrete"})
        x, z = self.at(run)
        self.point(x, z, self.y + rise, v)
        self.advance(run)
        # Flight at the planned speed: the line the coins hang on and the autopilot looks along.
        vx, vy = v * math.cos(a), v * math.sin(a)
        t, apex = 0.0, None
        while True:
            t += 0.1
            dx, dy = vx * t, rise + vy * t - G * t * t / 2
            if dy <= 0.3 or dx > gap + 30:
                break
            if apex is None and vy - G * t <= 0:
                apex = (dx, dy)
            if dx <= gap + 2:
                px, pz = self.at(dx)
                self.point(px, pz, self.y + max(0.0, dy - 0.3), v)
        if apex:
            px, pz = self.at(apex[0])
            self.coins.append(vec(px, self.y + apex[1] + 0.8, pz))
        self.advance(gap)
        landing = max(30.0, reach(v * 1.15) - gap + 15.0)
        self.deck(landing)
        self.line(landing, min(v, self.cruise))
        self.advance(landing)

    def bridge(self, length, width):
        speed = 10.0 + 4.0 * (1.0 - self.d)
        self.checkpoint()
        self.straight(15.0, speed=speed)
        cx, cz = self.at(length / 2.0)
        self.props.append({"name": self.name_of("Bridge"), "kind": "bridge", "position": vec(cx, self.y - 0.3, cz),
                           "rotation": vec(0, self.h, 0), "size": vec(width, 0.6, length + 0.6), "surface": "concrete"})
        self.line(length, speed, step=8.0, coins=1)
        self.advance(length)
        self.straight(15.0, speed=speed)

    def platform(self, length, sway, period):
        speed = 9.0
        self.checkpoint()
        self.straight(12.0, speed=speed)
        sx, sz = self.at(length / 2.0, -sway)
        rx, rz = self.right()
        self.props.append({"name": self.name_of("Platform"), "kind": "platform",
                           "position": vec(sx, self.y - THICK / 2, sz), "rotation": vec(0, self.h, 0),
                           "size": vec(self.width, THICK, length - 0.3), "surface": "dirt",
                           "travel": vec(rx * 2 * sway, 0, rz * 2 * sway), "period": r(period)})
        self.line(length, speed, step=6.0, coins=1)
        self.advance(length)
        self.straight(15.0, speed=speed)

    def slalom(self, gates):
        speed = 9.0 + 2.0 * (1.0 - self.d)
        spacing = 16.0
        self.checkpoint()
        self.straight(10.0, speed=speed)
        self.deck(spacing * (gates + 1))
        offset = min(2.0, self.width / 2.0 - 2.2)
        for g in range(gates):
            side = 1.0 if g % 2 == 0 else -1.0
            bx, bz = self.at(spacing * (g + 1), side * (offset + 0.4))
            self.props.append({"name": self.name_of("Cone"), "kind": "block", "position": vec(bx, self.y + 0.6, bz),
                               "rotation": vec(0, self.h, 0), "size": vec(1.2, 1.2, 1.2), "surface": "sand"})
            px, pz = self.at(spacing * (g + 1), -side * offset * 0.8)
            self.point(px, pz, self.y, speed)
            self.coins.append(vec(px, self.y + 1.0, pz))
        x, z = self.at(spacing * (gates + 1))
        self.point(x, z, self.y, speed)
        self.advance(spacing * (gates + 1))

    def climb(self, rise):
        run = rise / math.tan(math.radians(9.0))
        self.deck(run)
        self.props.append({"name": self.name_of("Climb"), "kind": "ramp", "position": vec(self.x, self.y, self.z),
                           "rotation": vec(0, self.h, 0), "size": vec(self.width, r(rise), r(run))})
        # The raised deck starts under the ramp's top edge.
        self.advance(run)
        self.y += rise
        self.point(self.x, self.z, self.y, min(self.cruise, 14.0))

    # --- whole level
    def start(self):
        self.start_pos = vec(self.x, self.y + 0.5, self.z)
        self.path.append(vec(self.x, self.y + 0.5, self.z))
        self.speeds.append(self.cruise)
        self.boost.append(0)
        # The start pad reaches 15 m behind the marker so the car never rests on an edge.
        self.advance(-15.0)
        self.deck(25.0, surface="concrete")
        self.advance(15.0)
        self.gate(8.0, "ice")
        self.advance(10.0)
        self.straight(20.0, coins=2)

    def gate(self, ahead, surface):
        for side in (-1.0, 1.0):
            px, pz = self.at(ahead, side * (self.width / 2.0 + 0.9))
            self.props.append({"name": self.name_of("GatePost"), "kind": "block", "position": vec(px, self.y + 3.0, pz),
                               "rotation": vec(0, self.h, 0), "size": vec(0.8, 6.0, 0.8), "surface": surface})
        px, pz = self.at(ahead)
        self.props.append({"name": self.name_of("GateBeam"), "kind": "block", "position": vec(px, self.y + 6.4, pz),
                           "rotation": vec(0, self.h, 0), "size": vec(self.width + 2.6, 0.8, 0.8), "surface": surface})

    def finish(self):
        self.straight(20.0, speed=min(self.cruise, 14.0))
        fx, fz = self.at(3.0)
        self.finish_box = {"position": vec(fx, self.y + 2.0, fz), "rotation": vec(0, self.h, 0),
                           "size": vec(self.width, 4.0, 4.0)}
        self.path.append(vec(fx, self.y + 0.5, fz))
        self.speeds.append(10.0)
        self.boost.append(0)
        self.gate(3.0, "sand")
        # Run-out beyond the finish and a wall, so a car that is still rolling stays on the deck.
        self.deck(45.0, surface="concrete")
        wx, wz = self.at(45.5)
        self.props.append({"name": self.name_of("EndWall"), "kind": "block", "position": vec(wx, self.y + 1.0, wz),
                           "rotation": vec(0, self.h, 0), "size": vec(self.width, 2.0, 1.0), "surface": "concrete"})
        self.advance(46.0)
        self.mark(self.x, self.z)

    def par_time(self):
        t, v = 0.0, 0.0
        for i in range(1, len(self.path)):
            a, b = self.path[i - 1], self.path[i]
            d = math.dist(a, b)
            target = self.speeds[i]
            if v < target:
                nv = min(target, math.sqrt(v * v + 2 * ACCEL * d))
            else:
                nv = max(target, math.sqrt(max(0.0, v * v - 2 * BRAKE * d)))
            t += d / max(1.0, (v + nv) / 2.0)
            v = nv
        return r(t * 1.1 + 1.0)

    def document(self):
        margin = 40.0
        x0, x1, z0, z1 = min(self.xs) - margin, max(self.xs) + margin, min(self.zs) - margin, max(self.zs) + margin
        fail = [{"name": "Fail", "position": vec((x0 + x1) / 2, 1.0, (z0 + z1) / 2),
                 "size": vec(x1 - x0, 4.0, z1 - z0)}]
        return {
            "format": "stuntdrive.level", "version": 1, "level": self.level, "name": self.name,
            "parTime": self.par_time(),
            "start": {"position": self.start_pos, "rotation": vec(0, 0, 0)},
            "mission": {"props": self.props, "surfaces": self.surfaces, "checkpoints": self.checkpoints,
                        "coins": [{"position": c} for c in self.coins], "failZones": fail,
                        "finish": self.finish_box, "cameraZones": []},
            "path": self.path,
        }, {"format": "stuntdrive.drive", "version": 1, "level": self.level, "speeds": self.speeds,
            "boost": self.boost}


TIER_SURFACE = {"easy": "asphalt", "hard": "concrete", "impossible": "asphalt"}


def build(level, name, d, seed, kinds, modules, tier):
    c = Course(level, name, d, seed)
    c.surface = TIER_SURFACE[tier]
    c.start()
    turn_sign = 1.0 if c.rng.random() < 0.5 else -1.0
    for m in range(modules):
        kind = kinds[m % len(kinds)]
        if kind == "jump":
            c.jump(gap=r(4.0 + 12.0 * d + c.rng.uniform(0, 2)), angle=10.0 + 4.0 * d)
        elif kind == "turn":
            c.turn(turn_sign * c.rng.choice([45.0, 60.0, 90.0]), radius=r(34.0 - 10.0 * d), bank=r(6.0 + 8.0 * d))
            turn_sign = -turn_sign
        elif kind == "bridge":
            c.bridge(length=r(30.0 + 40.0 * d), width=r(6.0 - 2.5 * d))
        elif kind == "platform":
            c.platform(length=r(14.0 + 6.0 * d), sway=r(0.6 + 1.6 * d), period=r(9.0 - 3.0 * d))
        elif kind == "slalom":
            c.slalom(gates=3 + int(3 * d))
        elif kind == "climb":
            c.climb(rise=r(1.5 + 1.5 * d))
        c.straight(12.0 + c.rng.uniform(0, 10), coins=1 if c.rng.random() < 0.5 else 0)
    c.finish()
    return c


def stunt_park(level):
    """Level 15: a wide arena deck with coin lines and kickers; every coin pays at once."""
    c = Course(level, "Stunt park", 0.5, 1515)
    c.width = 30.0
    c.cruise = 14.0
    c.start()
    c.straight(40.0, coins=6)
    c.width = 12.0
    c.jump(gap=6.0, angle=10.0)
    c.width = 30.0
    c.straight(30.0, coins=5)
    c.width = 12.0
    c.turn(90.0, radius=30.0, bank=8.0)
    c.straight(30.0, coins=6)
    c.turn(-90.0, radius=30.0, bank=8.0)
    c.width = 30.0
    c.straight(40.0, coins=8)
    c.width = 12.0
    c.finish()
    return c


HARD_NAMES = ["First flight", "Bridge run", "Swing set", "Double kicker", "Banked esses", "Lava ferry",
              "Cone alley", "Step and leap", "Long reach", "Magma gauntlet"]
IMPOSSIBLE_NAMES = ["Thin air", "Needle bridge", "Sky ferries", "Leap of faith", "Corkscrew bends",
                    "Stunt park", "Void slalom", "Triple threat", "Abyss", "The last leap"]
EASY_NAMES = ["Sunday drive", "Little hop", "Lazy bend", "Plank road", "Boat ride", "Puddle jump",
              "Cone garden", "Two hops", "Lagoon loop", "Harbour run"]
CLASSIC_NAMES = ["Classic 1: warm-up", "Classic 2: the hop", "Classic 3: bends", "Classic 4: plank",
                 "Classic 5: ferry", "Classic 6: cones", "Classic 7: two hops", "Classic 8: high road",
                 "Classic 9: reach", "Classic 10: the gauntlet", "Classic 11: narrow", "Classic 12: finale"]

MIXES = [
    ["jump"], ["bridge", "turn"], ["platform", "jump"], ["jump", "turn", "jump"], ["turn", "turn", "bridge"],
    ["platform", "turn", "jump"], ["slalom", "jump", "turn"], ["climb", "jump", "bridge"],
    ["jump", "platform", "turn", "jump"], ["bridge", "jump", "platform", "turn", "jump"],
]


def tier_levels():
    levels = {}
    for k in range(10):
        d = 0.3 * k / 9.0
        levels[20 + k] = build(20 + k, EASY_NAMES[k], d, 2000 + k, MIXES[k], len(MIXES[k]) + (k >= 5), "easy")
        d = 0.3 + 0.35 * k / 9.0
        levels[k] = build(k, HARD_NAMES[k], d, 100 + k, MIXES[k], len(MIXES[k]) + 1, "hard")
        if 10 + k == 15:
            levels[15] = stunt_park(15)
        else:
            d = 0.65 + 0.35 * k / 9.0
            levels[10 + k] = build(10 + k, IMPOSSIBLE_NAMES[k], d, 1000 + k, MIXES[k], len(MIXES[k]) + 2,
                                   "impossible")
    return levels


def classic_levels():
    out = []
    for k in range(12):
        d = 0.1 + 0.6 * k / 11.0
        mix = MIXES[k % 10]
        out.append(build(k, CLASSIC_NAMES[k], d, 5000 + k, mix, len(mix), "easy" if k < 6 else "hard"))
    return out


def dump(obj, path):
    text = json.dumps(obj, indent=1)
    # Number arrays on one line: they are coordinates and read better that way.
    text = re.sub(r"\[\s+([-0-9.,\s]+?)\s+\]",
                  lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def write(course, folder):
    level, plan = course.document()
    name = f"{folder}/level{course.level:02d}.json"
    dump(level, os.path.join(HERE, name))
    dump(plan, os.path.join(HERE, f"{folder}/level{course.level:02d}.drive.json"))
    return name


def main():
    os.makedirs(os.path.join(HERE, "stunt"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "classic"), exist_ok=True)
    levels = tier_levels()
    stunt_files = [write(levels[i], "stunt") for i in range(30)]
    classic_files = [write(c, "classic") for c in classic_levels()]
    for scene, files in (("MyStuntMobile", stunt_files), ("MySceneMobile", classic_files)):
        dump({"format": "stuntdrive.scene", "version": 1, "scene": scene,
              "ground": {"width": 3000.0, "length": 3000.0, "surface": "grass"}, "levels": files},
             os.path.join(HERE, scene + ".json"))


if __name__ == "__main__":
    main()
