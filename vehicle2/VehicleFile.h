#pragma once
// VehicleFile: the authored description of one vehicle of the second family (car, truck, trailer,
// buggy), read from assets/vehicles2/<name>.json (format "stuntdrive.vehicle2", docs/vehicle2-files.md)
// and the stunt settings of a course (format "stuntdrive.stunts"). Loading checks every value and
// every limit the vehicle components rely on, and refuses a bad file with "<file>: <path>: <reason>".
// Plain data; main thread only. Units: metres, kilograms, degrees, rpm (torque-curve times in
// thousands of rpm).

#include "vehicle2/GearboxTransmission.h"
#include "vehicle2/Stunt.h"

#include "host/core/math/Mathf.h"
#include "host/core/math/Vector3.h"
#include "host/physics/AnimationCurve.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct VehicleBodyPart
{
    std::string name;
    host::Vector3 center; // (m) vehicle space
    host::Vector3 size;   // (m)
};

// The visible linkage of a wheel (SuspensionPart): a hub with a lower arm and a strut, half of a solid
// axle beam (the wheel of the other side at the same z is the other half), or nothing.
enum class WheelLinkage
{
    arms,
    solidAxle,
    none,
};

struct VehicleWheelData
{
    std::string name;
    host::Vector3 position; // (m) the mount, vehicle space
    bool left = false;      // on the vehicle's left side (its mount is flipped)
    float suspensionDistance = 0.3f;
    float springForce = 20.0f;
    float springDampening = 0.5f;
    float springExponent = 1.0f;
    float brakeForce = 1.0f;
    float ebrakeForce = 0.0f;
    float steerRangeMin = 0.0f, steerRangeMax = 0.0f; // (degrees)
    bool steered = false;
    bool driven = false;
    float casterAngle = 0.0f, sideAngle = 0.0f, toeAngle = 0.0f;                     // (degrees)
    float tireRadius = 0.35f, rimRadius = 0.22f, tireWidth = 0.25f, rimWidth = 0.2f; // (m)
    float forwardFriction = 1.0f, sidewaysFriction = 1.0f;
    float forwardCurveStretch = 1.0f, sidewaysCurveStretch = 1.0f;
    host::AnimationCurve forwardFrictionCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    host::AnimationCurve sidewaysFrictionCurve = host::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float axleFriction = 0.0f;
    float feedbackRpmBias = 0.0f; // 0: the drivetrain feels the wheel's own spin, 1: the ground speed
    bool canPop = false;
    WheelLinkage linkage = WheelLinkage::arms;
    float rimGlow = 0.0f;      // glow of a bare rim scraping sparks off the ground
    float deformAmount = 0.0f; // how far the tire flattens where it meets the ground
};

// One hover unit of a floating vehicle (its object's z axis points out to its side).
struct VehicleHoverUnitData
{
    std::string name;
    host::Vector3 position; // (m) vehicle space
    bool left = false;
    float hoverDistance = 1.0f; // (m)
    float floatForce = 20.0f;
    float floatExponent = 1.0f;
    float floatDampening = 0.0f;
    float brakeForce = 1.0f, ebrakeForce = 2.0f;
    bool steered = false;
    float steerFactor = 1.0f;
    float sideFriction = 0.0f;
};

struct VehicleHoverData
{
    host::AnimationCurve forceCurve = host::AnimationCurve::EaseInOut(0.0f, 1.0f, 50.0f, 0.0f);
    float power = 1.0f;
    float steerRate = 1.0f;
    host::AnimationCurve steerCurve = host::AnimationCurve::Linear(0.0f, 1.0f, 30.0f, 0.1f);
    std::vector<VehicleHoverUnitData> units;
};

// The driving aids a vehicle starts with (none without the file's "assist" section).
struct VehicleAssistData
{
    bool enabled = false;
    float driftSpinAssist = 0.0f, driftSpinSpeed = 0.0f, driftPush = 0.0f;
    bool straightenAssist = false;
    float downforce = 1.0f;
    bool autoRollOver = false;
    float rollSpeedThreshold = 0.0f, rollOverForce = 1.0f;
    float fallSpeedLimit = host::Mathf::Infinity;
};

// Impact damage (none without the file's "damage" section): the body parts get dentable shells.
struct VehicleDamageData
{
    bool enabled = false;
    float strength = 0.5f;     // 0..1, 1 = indestructible
    float damageFactor = 1.0f;
    float wheelDetachForce = host::Mathf::Infinity; // bend energy that tears a wheel or hover unit off
    float jamForce = host::Mathf::Infinity;         // bend energy that jams a wheel
    float shellSpacing = 0.2f; // (m) vertex spacing of the dentable shells
};

struct VehicleEngineData
{
    host::AnimationCurve torqueCurve = host::AnimationCurve::EaseInOut(0.0f, 0.0f, 8.0f, 1.0f);
    float power = 1.0f;
    float inertia = 0.0f;
    float maxBoost = 1.0f, boost = 1.0f, boostBurnRate = 0.01f;
    float minPitch = 0.5f, maxPitch = 2.0f;
};

struct VehicleTransmissionData
{
    bool continuous = false;
    std::vector<Gear> gears;
    int startGear = 1;
    bool skipNeutral = true;
    float shiftDelay = 10.0f; // (steps)
    float shiftThreshold = 0.5f;
    float minRatio = 0.5f, maxRatio = 2.0f;
    bool automatic = true;
    float driveDividePower = 1.0f;
};

struct VehicleFile
{
    std::string file; // where it was read from
    std::string name;
    float mass = 1000.0f; // (kg)
    float drag = 0.0f, angularDrag = 0.05f;
    host::Vector3 centerOfMass;
    bool suspensionCenterOfMass = false;
    std::vector<VehicleBodyPart> parts;
    std::vector<VehicleWheelData> wheels;
    bool accelAxisIsBrake = true, brakeIsReverse = true, holdEbrakePark = true;
    float burnoutThreshold = 0.9f;
    float cameraDistanceChange = 0.0f, cameraHeightChange = 0.0f;
    bool hasEngine = false; // a trailer has none
    VehicleEngineData engine;
    VehicleTransmissionData transmission;
    float steerRate = 0.1f;
    host::AnimationCurve steerCurve = host::AnimationCurve::Linear(0.0f, 1.0f, 30.0f, 0.1f);
    host::Vector3 flipPower, rotationCorrection;
    bool stopFlip = true;
    host::Vector3 hitch;  // (m) where a trailer's tongue meets this vehicle, vehicle space
    host::Vector3 tongue; // (m) a trailer's front point, its own space
    std::string trailer;  // file name (without folder) of the vehicle this one tows; empty: none
    bool hover = false;   // floats on hover units instead of wheels
    VehicleHoverData hoverDrive;
    VehicleAssistData assist;
    VehicleDamageData damage;
};

struct StuntSettingsFile
{
    float driftScoreRate = 0.0f, driftConnectDelay = 0.0f, driftBoostAdd = 0.0f;
    float jumpScoreRate = 0.0f, jumpBoostAdd = 0.0f;
    std::vector<Stunt> stunts;
    // Tire marks of the course: edges per strip (at least 4), seconds between edges, lift off the
    // ground (m), seconds before a strip fades (negative: never; such strips are capped by a ring).
    int tireMarkLength = 100;
    float tireMarkGap = 0.1f, tireMarkHeight = 0.02f, tireFadeTime = 10.0f;
};

// Parsing from text (file names the source in errors); nullopt and error set on refusal.
std::optional<VehicleFile> ParseVehicleFile(const std::string& text, const std::string& file,
                                            std::string& error);
std::optional<VehicleFile> LoadVehicleFile(const std::filesystem::path& file, std::string& error);
std::optional<StuntSettingsFile> ParseStuntSettings(const std::string& text, const std::string& file,
                                                    std::string& error);
std::optional<StuntSettingsFile> LoadStuntSettings(const std::filesystem::path& file, std::string& error);
