#pragma once
// TestCourseScene: the development course of the second vehicle family, "VehicleTestCourse" (build
// index kTestCourseIndex): flat ground, a jump ramp, a banked turn and a 10-degree hill, one vehicle
// of the family chosen by the stored "CarSelected" (0 car, 1 truck towing a trailer, 2 buggy; others
// the car) driven by keyboard or pad through the input rig, the family's chase camera and its HUD
// (speed, gear, rpm and boost, stunt text and score). Reachable with `--scene VehicleTestCourse`.
// A vehicle file that is refused leaves an empty course with the error on screen and in the log.

#include "host/core/math/Vector3.h"

#include <string>

namespace host
{
class GameObject;
class World;
} // namespace host

namespace scenes
{

inline constexpr int kTestCourseIndex = 20;
inline constexpr const char* kTestCourseName = "VehicleTestCourse";

// Where the course's features are (m), for the scenario tests and scripted laps.
struct TestCourseLayout
{
    static constexpr float kStartZ = -60.0f;
    static constexpr float kRampZ = 0.0f;        // foot of the ramp
    static constexpr float kRampLength = 16.0f;  // (m) along z
    static constexpr float kRampHeight = 3.2f;   // (m) at its lip
    static constexpr float kBankCenterX = 70.0f; // the banked turn is a half circle round this point
    static constexpr float kBankCenterZ = -60.0f;
    static constexpr float kBankRadius = 30.0f;
    static constexpr float kBankDegrees = 15.0f;
    static constexpr float kHillX = -60.0f; // a 10-degree slope rising towards +z from z = -40
    static constexpr float kHillDegrees = 10.0f;
};

void BuildTestCourseScene(host::World& world);
// The course and its vehicle (and trailer) at start (default: the course's start line, facing +z,
// turned by yawDegrees); the vehicle's root, or nullptr when a file was refused.
host::GameObject* BuildTestCourse(host::World& world, int vehicleIndex);
host::GameObject* BuildTestCourse(host::World& world, int vehicleIndex, host::Vector3 start,
                                  float yawDegrees);

} // namespace scenes
