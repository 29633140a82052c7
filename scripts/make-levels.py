#!/usr/bin/env python3
"""Writes the race levels 2 to 6 (assets/levels/level0N.json) from the short descriptions
below: the road's shape and length, the hazards along it and the two sub-level looks.
Level 1 is edited by hand. Run from the repository root after changing a description;
the files are data the game reads, and may be touched up by hand afterwards."""

import json
import math
import os

ROAD_WIDTH = 16.0
SEGMENT = 40
# Invisible barriers over the walls: taller than anything a pendulum or a ball throws a car.
BARRIER_HEIGHT = 25.0

LEVELS = [
    {
        "number": 2,
        "comment": "Level 2: a longer road with a gentle S-bend; three pendulums and one rising block.",
        "length": 340, "bend": 7.0, "waves": 1.5, "drop": 16.0,
        "pendulums": [(70, 1.5, 45), (150, 1.7, 50), (235, 1.8, 50)],
        "poles": [(190, -4.0)],
        "spinners": [],
        "speeders": [(45, -3.5), (120, 3.5), (210, 0.0)],
        "looks": [
            {"name": "sunset", "ambient": "#d8b8a0", "sky": ("#f08a4b", "#ffd7a0", "#7a6a50"),
             "weather": "None", "ground": "#8fae4e", "trunk": "#6b4a2b", "crown": "#d9772b",
             "road": ("#4d4a52", "#fff0c0", "#d04a2a")},
            {"name": "rainy", "ambient": "#8f98a8", "sky": ("#4a5566", "#9aa6b4", "#4c5a4a"),
             "weather": "RainHeavy", "ground": "#4f7a44", "trunk": "#4a3a2a", "crown": "#2f6b3a",
             "road": ("#3a3d44", "#e8e8e8", "#3a7ad0")},
        ],
    },
    {
        "number": 3,
        "comment": "Level 3: a desert canyon with a wide double bend; pendulums, two blocks and a sweeping bar.",
        "length": 380, "bend": 11.0, "waves": 2.0, "drop": 20.0,
        "pendulums": [(65, 1.8, 50), (140, 2.0, 55), (270, 2.0, 55)],
        "poles": [(105, 4.0), (205, -4.5)],
        "spinners": [(235, 0.0, 90)],
        "speeders": [(45, 0.0), (175, -4.0), (300, 3.5)],
        "looks": [
            {"name": "desert", "ambient": "#e0d0b0", "sky": ("#4a9ae0", "#f5e6c0", "#c8a46a"),
             "weather": "None", "ground": "#d8b878", "trunk": "#3f8a3a", "crown": "#4fa048",
             "road": ("#6a5a4a", "#ffffff", "#c86a2a")},
            {"name": "desert_night", "ambient": "#6a6a90", "sky": ("#0e1230", "#3a3a6a", "#4a3a2a"),
             "weather": "None", "ground": "#6a5a48", "trunk": "#2f5a30", "crown": "#3a6a3a",
             "road": ("#2e2c34", "#ffd34d", "#8a4ad0")},
        ],
    },
    {
        "number": 4,
        "comment": "Level 4: an autumn hillside with a long sweeping curve; faster pendulums, three blocks, two bars.",
        "length": 420, "bend": 15.0, "waves": 2.5, "drop": 24.0,
        "pendulums": [(60, 2.0, 55), (130, 2.2, 55), (215, 2.2, 60), (330, 2.4, 60)],
        "poles": [(95, -4.0), (175, 4.5), (290, 0.0)],
        "spinners": [(155, -2.5, 110), (255, 2.5, -110)],
        "speeders": [(40, 3.0), (200, -3.5), (360, 0.0)],
        "looks": [
            {"name": "autumn", "ambient": "#d0c0a8", "sky": ("#5a8ad0", "#e8d8c0", "#8a6a3a"),
             "weather": "None", "ground": "#a08a3a", "trunk": "#5a3a20", "crown": "#c85a1a",
             "road": ("#48464c", "#f4f4f4", "#d0a020")},
            {"name": "autumn_storm", "ambient": "#7a8090", "sky": ("#2a3040", "#6a7480", "#3a4030"),
             "weather": "RainHeavy", "ground": "#5a5a30", "trunk": "#3a2a1a", "crown": "#8a4a1a",
             "road": ("#34363c", "#e0e0e0", "#a03030")},
        ],
    },
    {
        "number": 5,
        "comment": "Level 5: an icy mountain pass with tight bends; five pendulums, three blocks and three bars.",
        "length": 460, "bend": 15.0, "waves": 3.0, "drop": 28.0,
        "pendulums": [(55, 2.2, 55), (120, 2.4, 60), (200, 2.4, 60), (300, 2.6, 60), (380, 2.6, 65)],
        "poles": [(90, 4.5), (240, -4.5), (345, 0.0)],
        "spinners": [(160, 0.0, 120), (270, -3.0, -130), (410, 3.0, 130)],
        "speeders": [(40, 0.0), (215, 3.5), (325, -3.5)],
        "looks": [
            {"name": "glacier", "ambient": "#c0d0e0", "sky": ("#3a7ae0", "#d8ecff", "#e8f0f8"),
             "weather": "None", "ground": "#e8eef4", "trunk": "#4a4a5a", "crown": "#3a6a5a",
             "road": ("#52586a", "#ffffff", "#3a90e0")},
            {"name": "blizzard", "ambient": "#a0a8c0", "sky": ("#5a6478", "#c8d0dc", "#e8ecf0"),
             "weather": "SnowHeavy", "ground": "#f0f4f8", "trunk": "#3a3a44", "crown": "#e0e8f0",
             "road": ("#5b6474", "#ffd34d", "#e04040")},
        ],
    },
    {
        "number": 6,
        "comment": "Level 6: the volcano run, the longest and most winding road; hazards all the way down.",
        "length": 500, "bend": 16.0, "waves": 3.0, "drop": 34.0,
        "pendulums": [(50, 2.4, 60), (110, 2.6, 60), (185, 2.6, 65), (265, 2.8, 65), (350, 2.8, 65),
                      (430, 3.0, 70)],
        "poles": [(80, -4.5), (150, 4.5), (225, 0.0), (395, -4.0)],
        "spinners": [(130, 0.0, 140), (300, -3.0, -150), (460, 3.0, 150)],
        "speeders": [(38, 0.0), (205, -3.5), (320, 3.5)],
        "looks": [
            {"name": "volcano", "ambient": "#d0a090", "sky": ("#6a2a2a", "#e08a4a", "#3a2a2a"),
             "weather": "None", "ground": "#3a302c", "trunk": "#2a2020", "crown": "#e05a1a",
             "road": ("#2a2628", "#ffb030", "#e03a1a")},
            {"name": "ash_rain", "ambient": "#807080", "sky": ("#2a2430", "#6a5a60", "#2a2424"),
             "weather": "RainHeavy", "ground": "#2a2828", "trunk": "#1a1616", "crown": "#8a3a2a",
             "road": ("#242226", "#f0f0f0", "#a0a0b0")},
        ],
    },
]


def road_points(level):
    """Control points from the start (z = -12) to 30 m past the road's length."""
    length = level["length"] + 30.0
    points = [[0.0, 0.0, -12.0], [0.0, 0.0, 10.0]]
    count = max(5, int(length / 45.0))
    for i in range(1, count + 1):
        f = i / count
        z = 10.0 + f * (length - 10.0)
        # Bends fade out near the end so the goal and the cannon stand on a straight.
        fade = min(1.0, (1.0 - f) * 4.0)
        x = level["bend"] * math.sin(f * math.pi * level["waves"]) * fade
        y = -level["drop"] * (f ** 1.15)
        points.append([round(x, 2), round(y, 2), round(z, 2)])
    points[-1][0] = points[-2][0] = 0.0
    points[-1][1] = points[-2][1]
    return points


def on_road(distance, lateral=0.0, height=0.0):
    return {"Distance": distance, "Lateral": lateral, "Height": height}


def box(name, anchor=None, size=(1, 1, 1), **extra):
    item = {"Name": name}
    if anchor is not None:
        item["OnRoad"] = anchor
    item["Size"] = list(size)
    item.update(extra)
    return item


def course_boxes(level):
    length = level["length"]
    goal = length - 28
    boxes = []
    for i, (distance, lateral) in enumerate(level["speeders"], start=1):
        boxes.append(box(f"SpeederPad{i}", on_road(distance, lateral, 0.03), (5, 0.06, 8), HasCollider=False,
                         Color="#26d0ff"))
        boxes.append(box(f"Speeder{i}", on_road(distance, lateral, 0.8), (5, 1.6, 8), Tag="Speeder",
                         Layer="Triggers", IsTrigger=True, Visible=False))
    boxes += [
        # Tall enough that a car thrown up by a rising block cannot sail over it.
        box("Goal", on_road(goal, 0, 5.0), (ROAD_WIDTH, 10, 3), Tag="Goal", Layer="Triggers", IsTrigger=True,
            Visible=False),
        box("GoalLine", on_road(goal, 0, 0.03), (ROAD_WIDTH, 0.06, 1.2), HasCollider=False, Color="#ffffff"),
        box("GoalPostLeft", on_road(goal, -9.0, 3), (0.8, 6, 0.8), Layer="Boundaries", Color="#ffcc00"),
        box("GoalPostRight", on_road(goal, 9.0, 3), (0.8, 6, 0.8), Layer="Boundaries", Color="#ffcc00"),
        box("GoalBanner", on_road(goal, 0, 6.4), (18.8, 1.2, 0.4), HasCollider=False, Color="#ff3b6b"),
        box("StartLine", on_road(14, 0, 0.03), (ROAD_WIDTH, 0.06, 0.8), HasCollider=False, Color="#ffffff"),
        box("EndWall", on_road(length + 29, 0, 1.5), (18, 3, 1), Layer="Boundaries", Color="#9a9aa5"),
    ]
    boxes += kill_zones(road_points(level))
    return boxes


KILL_MARGIN = 60.0   # metres of kill zone around the road's footprint
KILL_DEPTH = 40.0    # metres from the road's lowest point down to the kill floor
KILL_HEADROOM = 60.0  # metres the kill walls stand above the road's highest point


def kill_zones(points):
    """Solid kill colliders under the whole level and around it: a car that ever got past
    the barriers is knocked out on touching one and comes back on its start line."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    zs = [p[2] for p in points]
    low_x, high_x = min(xs) - KILL_MARGIN, max(xs) + KILL_MARGIN
    low_z, high_z = min(zs) - KILL_MARGIN, max(zs) + KILL_MARGIN
    floor = min(ys) - KILL_DEPTH
    top = max(ys) + KILL_HEADROOM
    mid_x, mid_z = (low_x + high_x) / 2, (low_z + high_z) / 2
    width, depth, height = high_x - low_x, high_z - low_z, top - floor
    def zone(name, centre, size):
        return {"Name": name, "Position": [round(v, 2) for v in centre], "Size": [round(v, 2) for v in size],
                "Tag": "Destroy", "Layer": "Default", "Visible": False}
    return [
        zone("KillFloor", (mid_x, floor - 1, mid_z), (width + 4, 2, depth + 4)),
        zone("KillWallLeft", (low_x - 1, floor + height / 2, mid_z), (2, height, depth + 4)),
        zone("KillWallRight", (high_x + 1, floor + height / 2, mid_z), (2, height, depth + 4)),
        zone("KillWallStart", (mid_x, floor + height / 2, low_z - 1), (width + 4, height, 2)),
        zone("KillWallEnd", (mid_x, floor + height / 2, high_z + 1), (width + 4, height, 2)),
    ]


def decor_boxes(level, index, look):
    group = f"Decor_Sub{index}"
    length = level["length"]
    boxes = []
    # The valley floor follows the road down the hill, well below it.
    for i, distance in enumerate(range(-20, length + 60, SEGMENT)):
        boxes.append({"Name": f"{group}_Ground{i}", "Group": group,
                      "OnRoad": on_road(max(distance, 0) + SEGMENT / 2, 0, -12), "Size": [320, 2, SEGMENT + 8],
                      "HasCollider": False, "Color": look["ground"]})
    spacing = 26
    for i, distance in enumerate(range(10, length + 20, spacing)):
        lateral = (17.0 + (i * 7) % 12) * (-1 if i % 2 == 0 else 1)
        boxes.append({"Name": f"{group}_Tree{i}Trunk", "Group": group, "OnRoad": on_road(distance, lateral, 1.5),
                      "Size": [0.8, 3, 0.8], "HasCollider": False, "Color": look["trunk"]})
        crown = 3.2 + (i % 3) * 0.6
        boxes.append({"Name": f"{group}_Tree{i}Crown", "Group": group,
                      "OnRoad": on_road(distance, lateral, 3.0 + crown / 2), "Size": [crown, crown * 1.1, crown],
                      "HasCollider": False, "Color": look["crown"]})
    return boxes


def obstacles(level):
    items = []
    for i, (distance, speed, angle) in enumerate(level["pendulums"], start=1):
        items.append({"Name": f"Pendulum{i}", "Kind": "Pendulum", "OnRoad": on_road(distance),
                      "Angle": angle, "Speed": speed, "InitialTime": round((i * 0.7) % 2.0, 2),
                      "Color": "#ff7a1a"})
    for i, (distance, lateral) in enumerate(level["poles"], start=1):
        items.append({"Name": f"Pole{i}", "Kind": "Pole", "OnRoad": on_road(distance, lateral),
                      "Size": [4, 2, 4], "LowerPos": 2.2, "SpeedLower": 0.8, "SpeedRaise": 4.0,
                      "PauseAtTop": 0.6, "PauseAtBottom": 1.0, "InitialTime": round((i * 0.45) % 1.0, 2),
                      "Color": "#d02a5a"})
    for i, (distance, lateral, spin) in enumerate(level["spinners"], start=1):
        items.append({"Name": f"Spinner{i}", "Kind": "Spinner", "OnRoad": on_road(distance, lateral),
                      "SpinSpeed": spin, "BarLength": 9, "Color": "#7a3ad0"})
    return items


def spawn_points(level):
    length = level["length"]
    points = [{"Type": "PlayerCar", "OnRoad": on_road(16)}]
    for i, lateral in enumerate((-6, -3, 3, 6), start=1):
        points.append({"Type": "AICar", "Name": f"AICar{i}", "OnRoad": on_road(16, lateral)})
    points += [
        {"Type": "MaxDistanceDestroy", "OnRoad": on_road(round(length * 0.72))},
        {"Type": "Cannon", "OnRoad": on_road(length - 12), "EulerAngles": [0, 180, 0]},
        {"Type": "Podium", "OnRoad": on_road(length), "EulerAngles": [0, 180, 0]},
    ]
    return points


def modifier(index, look):
    top, horizon, bottom = look["sky"]
    return {"ObjectToActivate": f"Decor_Sub{index}", "AmbientLightColor": look["ambient"],
            "Sky": {"Name": f"sky_{look['name']}", "Top": top, "Horizon": horizon, "Bottom": bottom},
            "WeatherType": look["weather"]}


def level_file(level):
    name = f"Level{level['number']:02d}"
    materials = []
    for look in level["looks"]:
        surface, line, wall = look["road"]
        materials.append({"Name": f"asphalt_{look['name']}", "SurfaceColor": surface, "LineColor": line,
                          "WallColor": wall})
    boxes = course_boxes(level)
    for index, look in enumerate(level["looks"]):
        boxes += decor_boxes(level, index, look)
    return {
        "_comment": level["comment"] + " Written by scripts/make-levels.py.",
        "Name": name,
        "Road": {"ControlPoints": road_points(level), "Width": ROAD_WIDTH, "Thickness": 0.6, "WallHeight": 2.0,
                 "WallThickness": 0.8, "BarrierHeight": BARRIER_HEIGHT, "SampleSpacing": 2.0, "Tag": "Road", "Layer": "Road", "WallTag": "Untagged",
                 "WallLayer": "Boundaries", "Materials": materials},
        "Boxes": boxes,
        "Obstacles": obstacles(level),
        "SpawnPoints": spawn_points(level),
        "Modifiers": [modifier(i, look) for i, look in enumerate(level["looks"])],
    }


def main():
    os.makedirs("assets/levels", exist_ok=True)
    for level in LEVELS:
        path = f"assets/levels/level{level['number']:02d}.json"
        with open(path, "w", encoding="utf-8") as out:
            json.dump(level_file(level), out, indent=2)
            out.write("\n")
        print(path)


if __name__ == "__main__":
    main()
