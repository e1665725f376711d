#pragma once
// CarDefinition: one car as its car file describes it (docs/data-formats.md), checked and ready for
// the car template builder. A plain value; the vehicle components' own settings stay as the JSON text
// of the file's "controller" section, which the player-car code parses itself.
// Positions are car-local (m), masses (kg), spring rates (N/m), damping (N·s/m).

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <string>
#include <vector>

namespace game
{

// A placeholder box mesh of the body.
struct CarBodyPart
{
    std::string name;
    host::Vector3 center; // (m)
    host::Vector3 size;   // full extents (m)
};

enum class CarColliderShape
{
    Box,
    Sphere,
    Capsule,
};

struct CarColliderDef
{
    std::string name;
    CarColliderShape shape = CarColliderShape::Box;
    host::Vector3 center; // (m)
    host::Vector3 size;   // box: full extents (m)
    float radius = 0.0f;  // sphere, capsule (m)
    float height = 0.0f;  // capsule: end to end, at least 2 * radius (m)
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
};

struct CarWheelDef
{
    std::string name;
    host::Vector3 position;          // wheel centre at full compression (top of the travel), car-local (m)
    float radius = 0.35f;            // (m)
    float width = 0.25f;             // visual width (m)
    float mass = 20.0f;              // (kg)
    float suspensionDistance = 0.2f; // travel L (m)
    float spring = 35000.0f;         // rate k (N/m)
    float damper = 4500.0f;          // damping c (N·s/m)
    float targetPosition = 0.5f;     // spring target t, share of L in [0, 1]
};

struct CarPaint
{
    std::string name;
    host::Color color; // swatch colour and body tint
};

struct CarDefinition
{
    int index = 0;
    std::string name;
    int price = 0;            // (coins)
    float mass = 1200.0f;     // (kg)
    float drag = 0.05f;       // linear damping of the body
    float angularDrag = 0.5f; // angular damping of the body
    std::vector<CarBodyPart> parts;
    std::vector<CarColliderDef> colliders;
    std::vector<CarWheelDef> wheels;
    std::vector<CarPaint> paints;
    float chaseSpeed = 0.0f;           // ChaseTargetData.speed
    int chaseDirection = 0;            // ChaseTargetData.direction
    std::string controllerJson = "{}"; // the "controller" object, as JSON text
    std::string sourceFile;            // where it was read from, for log lines
};

} // namespace game
