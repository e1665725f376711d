#pragma once
// VehicleDamage: impact damage of a vehicle of the second family, on its root. A collision strong
// enough (and not within collisionTimeGap of the last one) dents the listed visual meshes and
// collision meshes near each contact (bounded by the falloff's cap), pushes the listed parts,
// bends a listed suspension (which may jam its wheel or tear it off), tears off hover units,
// loosens or breaks DetachableParts, breaks ShatterParts, lowers the health of the engine and
// transmission of damageParts, and plays the vehicle's crash sound and sparks (VehicleParent then
// plays none itself). Repair() puts every vertex, part, wheel and health back exactly.
// Does not own the meshes, colliders or parts it edits; owns its private vertex copies. Main thread
// only; meshes are uploaded once per collision, after all its contacts.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"
#include "host/physics/CollisionListener.h"

#include <memory>
#include <vector>

namespace host
{
struct CollisionMesh;
class GameObject;
class Mesh;
class MeshCollider;
class MeshFilter;
class Rigidbody;
class Transform;
} // namespace host

class VehicleParent;

struct meshVerts
{
    std::vector<host::Vector3> verts;
    std::vector<host::Vector3> initialVerts;
};

class VehicleDamage : public host::ComponentOf<VehicleDamage>, public host::CollisionListener
{
public:
    // The two values the fixed step keeps up share the object's first cache line with its header.
    float damageFactor = 1.0f;
    float hitTime = 0.0f;
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    float strength = 1.0f; // 0..1; at 1 or more nothing is damaged
    float maxCollisionMagnitude = 100.0f; // (m/s)
    int maxCollisionPoints = 2;
    float collisionIgnoreHeight = 0.0f; // (m) vehicle axes
    bool ignoreGroundedWheels = false;
    float collisionTimeGap = 0.1f; // (s)
    bool seamlessDeform = false;
    bool usePerlinNoise = true;
    bool calculateNormals = true;
    std::vector<host::Handle<host::GameObject>> damageParts;   // objects carrying a Motor or Transmission
    std::vector<host::Handle<host::MeshFilter>> deformMeshes;
    std::vector<bool> damagedMeshes;
    std::vector<std::shared_ptr<host::Mesh>> tempMeshes;
    std::vector<meshVerts> meshVertices;
    std::vector<host::Handle<host::MeshCollider>> deformColliders;
    std::vector<bool> damagedCols;
    std::vector<std::shared_ptr<host::CollisionMesh>> tempCols;
    std::vector<meshVerts> colVertices;
    std::vector<host::Handle<host::GameObject>> displaceParts;
    std::vector<host::Vector3> initialPartPositions;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter(const host::Collision& collision) override;

    // The damage of one collision given its relative velocity and contacts (the collision callback
    // calls it; tests feed it chosen hits).
    void ApplyDamage(host::Vector3 relativeVelocity, std::span<const host::ContactPoint> contacts, host::Rigidbody* other);
    void Repair();

    // The falloff of a dent of power p at distance d (m), and its cap.
    static float Falloff(float p, float d);
    static float CappedFalloff(float p, float d);

private:
    void DentMesh(std::size_t i, host::Vector3 point, host::Vector3 vc, host::Vector3 n, float power, float a, float w, float m);
    void DentCollider(std::size_t i, host::Vector3 point, host::Vector3 vc, float power, float w, float m);
    void DisplacePart(host::Transform& t, host::Vector3 point, host::Vector3 vc, host::Vector3 n, float power, float a, float w, float m);
    void Upload();
    bool m_warnedBend = false;
};
