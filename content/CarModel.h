#pragma once
// CarModel: the stand-in car, made in code: a body shell with a bonnet and boot, a cabin with glass
// tone, four wheels (tire and rim in one mesh, axle along x) and brake calipers. Sizes come from a
// style so the game's cars of different lengths and widths look their part: the lower body is cut
// away round each wheel (dark wells), so the wheels read from the side, and low sports cars can
// carry a rear wing. The model's origin is on the ground under the middle of the car, +z forward (m).
// Main thread only.

#include "host/core/math/Color.h"
#include "host/core/math/Vector3.h"

#include <memory>

namespace host
{
class GameObject;
class Material;
class Mesh;
class World;
} // namespace host

namespace content
{

struct CarStyle
{
    float length = 4.2f;       // (m)
    float width = 1.8f;        // (m)
    float bodyHeight = 0.75f;  // top of the body shell above its bottom (m)
    float ground = 0.28f;      // bottom of the body above the ground (m)
    float cabinHeight = 0.55f; // (m)
    float wheelRadius = 0.34f; // (m)
    float wheelWidth = 0.26f;  // (m)
    float wheelbase = 2.6f;    // between the axles (m)
    float axleMidZ = 0.0f;     // z of the point halfway between the axles (m)
    // The cabin's foot along the car, as shares of the half length from the middle (rear negative),
    // and its width as a share of the body's width.
    float cabinRear = -0.55f;
    float cabinFront = 0.32f;
    float cabinWidth = 0.88f;
    bool spoiler = false; // a rear wing over the boot
    host::Color trim{0.12f, 0.12f, 0.13f, 1.0f};
};

struct CarMeshes
{
    std::shared_ptr<host::Mesh> body;
    std::shared_ptr<host::Mesh> cabin;
    std::shared_ptr<host::Mesh> wheel;   // centred on its axle, axle along x
    std::shared_ptr<host::Mesh> caliper; // sits at the wheel's centre, inboard
};

CarMeshes BuildCarMeshes(const CarStyle& style = {});
// The single parts, for cars whose wheels differ in size (front and rear) and need one mesh each.
std::shared_ptr<host::Mesh> BuildWheelMesh(const CarStyle& style);
std::shared_ptr<host::Mesh> BuildCaliperMesh(const CarStyle& style);

// Where the four wheels' centres sit in the model (front left, front right, rear left, rear right; m).
void WheelPositions(const CarStyle& style, host::Vector3 (&out)[4]);

struct CarMaterials
{
    std::shared_ptr<host::Material> paint; // the garage paint: shared, so one write repaints the car
    std::shared_ptr<host::Material> glass;
    std::shared_ptr<host::Material> tire;
    std::shared_ptr<host::Material> caliper;
};

// A car object tree: root "name" with children "Body", "Cabin", "Wheel FL", "Wheel FR", "Wheel RL",
// "Wheel RR" and "Caliper FL" .. "Caliper RR", all with mesh filters and renderers.
host::GameObject& SpawnCarModel(host::World& world, const CarMeshes& meshes, const CarMaterials& materials,
                                const CarStyle& style = {}, const char* name = "Car");

} // namespace content
