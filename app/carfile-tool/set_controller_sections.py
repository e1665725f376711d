#!/usr/bin/env python3
"""Writes the "controller" section of each car file in assets/cars/.

The player-car tuning lives here, one table per car, so that it can be reviewed side by side; the
rest of each car file belongs to the car builder and is preserved key for key (the file is loaded,
only "controller" is replaced, and it is saved again with short numeric arrays kept on one line).

Usage: set_controller_sections.py [assets/cars]
"""

import json
import pathlib
import re
import sys

WHEELS_FWD = [
    {"name": "WheelFL", "steer": True, "drive": True},
    {"name": "WheelFR", "steer": True, "drive": True},
    {"name": "WheelRL", "handbrake": True},
    {"name": "WheelRR", "handbrake": True},
]
WHEELS_RWD = [
    {"name": "WheelFL", "steer": True},
    {"name": "WheelFR", "steer": True},
    {"name": "WheelRL", "drive": True, "handbrake": True},
    {"name": "WheelRR", "drive": True, "handbrake": True},
]
WHEELS_AWD = [
    {"name": "WheelFL", "steer": True, "drive": True},
    {"name": "WheelFR", "steer": True, "drive": True},
    {"name": "WheelRL", "drive": True, "handbrake": True},
    {"name": "WheelRR", "drive": True, "handbrake": True},
]

# Every car reads the same rig axes; Backspace (8) puts it back, B (98) boosts.
INPUT = {
    "steerAxis": "Horizontal",
    "throttleAndBrakeAxis": "Vertical",
    "handbrakeAxis": "Jump",
    "continuousForwardAndReverse": True,
    "resetVehicleKey": 8,
    "BoostVehicleKey": 98,
}

# Tuning per car index. Speeds in m/s, forces in N, angles in degrees.
CARS = {
    # Sprinter: the free starter. Front-wheel drive, forgiving, modest pace.
    0: dict(wheels=WHEELS_FWD, settings=dict(
        maxSpeedForward=44.0, maxSpeedReverse=10.0, maxDriveForce=4600.0, forceCurveShape=0.6,
        maxBrakeForce=4200.0, tireFriction=1.1, driveBalance=0.5, brakeBalance=0.55, tireFrictionBalance=0.5,
        maxSteerAngle=36.0, antiRoll=0.35, handlingBias=0.45, aeroDrag=0.3, aeroDownforce=0.8,
        centerOfMassPosition=0.55, centerOfMassHeightOffset=0.05, steeringAssist=True, steeringLimit=True,
        steeringLimitRatio=0.6, tractionControl=True, tractionControlRatio=0.5)),
    # Bolt: a light rear-drive hatch that likes to rotate.
    1: dict(wheels=WHEELS_RWD, settings=dict(
        maxSpeedForward=48.0, maxSpeedReverse=11.0, maxDriveForce=4600.0, forceCurveShape=0.62,
        maxBrakeForce=4500.0, tireFriction=1.1, brakeBalance=0.6, tireFrictionBalance=0.5,
        maxSteerAngle=35.0, antiRoll=0.3, handlingBias=0.55, aeroDrag=0.28, aeroDownforce=0.9,
        centerOfMassPosition=0.5, centerOfMassHeightOffset=0.05, steeringLimit=True, steeringLimitRatio=0.55)),
    # Ridge: a heavy all-wheel-drive crossover; slow to turn, steady on landings.
    2: dict(wheels=WHEELS_AWD, settings=dict(
        maxSpeedForward=50.0, maxSpeedReverse=12.0, maxDriveForce=3300.0, forceCurveShape=0.6,
        maxBrakeForce=5600.0, tireFriction=1.05, driveBalance=0.45, brakeBalance=0.55,
        maxSteerAngle=32.0, antiRoll=0.5, handlingBias=0.45, aeroDrag=0.35, aeroDownforce=0.8,
        centerOfMassPosition=0.5, centerOfMassHeightOffset=0.0, steeringLimit=True, steeringLimitRatio=0.5)),
    # Viper: a light rear-drive sports car with sharp steering.
    3: dict(wheels=WHEELS_RWD, settings=dict(
        maxSpeedForward=60.0, maxSpeedReverse=12.0, maxDriveForce=4700.0, forceCurveShape=0.66,
        maxBrakeForce=5000.0, tireFriction=1.25, brakeBalance=0.6, tireFrictionBalance=0.48,
        maxSteerAngle=33.0, antiRoll=0.4, handlingBias=0.55, aeroDrag=0.25, aeroDownforce=1.4,
        centerOfMassPosition=0.48, centerOfMassHeightOffset=-0.05, steeringLimit=True, steeringLimitRatio=0.65,
        tractionControl=True, tractionControlRatio=0.3)),
    # Tundra: a big all-wheel-drive truck; huge torque, soft grip, wide turns.
    4: dict(wheels=WHEELS_AWD, settings=dict(
        maxSpeedForward=50.0, maxSpeedReverse=13.0, maxDriveForce=4100.0, forceCurveShape=0.58,
        maxBrakeForce=7000.0, tireFriction=1.0, driveBalance=0.4, brakeBalance=0.55,
        maxSteerAngle=34.0, antiRoll=0.55, handlingBias=0.45, aeroDrag=0.4, aeroDownforce=0.6,
        centerOfMassPosition=0.5, centerOfMassHeightOffset=0.0, steeringLimit=True, steeringLimitRatio=0.5)),
    # Comet: a fast rear-drive coupe.
    5: dict(wheels=WHEELS_RWD, settings=dict(
        maxSpeedForward=66.0, maxSpeedReverse=12.0, maxDriveForce=5000.0, forceCurveShape=0.7,
        maxBrakeForce=5200.0, tireFriction=1.3, brakeBalance=0.6, tireFrictionBalance=0.47,
        maxSteerAngle=32.0, antiRoll=0.45, handlingBias=0.5, aeroDrag=0.22, aeroDownforce=1.8,
        centerOfMassPosition=0.47, centerOfMassHeightOffset=-0.05, steeringLimit=True, steeringLimitRatio=0.7,
        tractionControl=True, tractionControlRatio=0.4)),
    # Titan: the heaviest; all-wheel drive, brutal pull, tank-like.
    6: dict(wheels=WHEELS_AWD, settings=dict(
        maxSpeedForward=56.0, maxSpeedReverse=13.0, maxDriveForce=6600.0, forceCurveShape=0.62,
        maxBrakeForce=8200.0, tireFriction=1.1, driveBalance=0.45, brakeBalance=0.55,
        maxSteerAngle=33.0, antiRoll=0.6, handlingBias=0.45, aeroDrag=0.38, aeroDownforce=1.0,
        centerOfMassPosition=0.5, centerOfMassHeightOffset=0.0, steeringLimit=True, steeringLimitRatio=0.55)),
    # Phantom: the top car; light, all-wheel drive, high grip and downforce.
    7: dict(wheels=WHEELS_AWD, settings=dict(
        maxSpeedForward=72.0, maxSpeedReverse=14.0, maxDriveForce=4600.0, forceCurveShape=0.74,
        maxBrakeForce=6000.0, tireFriction=1.4, driveBalance=0.4, brakeBalance=0.6, tireFrictionBalance=0.48,
        maxSteerAngle=31.0, antiRoll=0.5, handlingBias=0.5, aeroDrag=0.2, aeroDownforce=2.2,
        centerOfMassPosition=0.48, centerOfMassHeightOffset=-0.08, steeringLimit=True, steeringLimitRatio=0.75,
        tractionControl=True, tractionControlRatio=0.3, brakeAssist=True, brakeAssistRatio=0.5)),
}


def controller_section(index):
    car = CARS[index]
    return {"settings": car["settings"], "wheels": car["wheels"], "input": INPUT, "boost": True}


def dump(document):
    text = json.dumps(document, indent=2, ensure_ascii=False)
    # Keep arrays of plain numbers on one line, as the car builder writes them.
    return re.sub(r"\[\s+([-0-9.eE,\s]+?)\s+\]",
                  lambda m: "[" + ", ".join(p.strip() for p in m.group(1).split(",")) + "]", text) + "\n"


def main():
    folder = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "assets/cars")
    for index in sorted(CARS):
        path = folder / f"car{index}.json"
        document = json.loads(path.read_text(encoding="utf-8"))
        document["controller"] = controller_section(index)
        path.write_text(dump(document), encoding="utf-8")
        print(f"{path}: controller written")


if __name__ == "__main__":
    main()
