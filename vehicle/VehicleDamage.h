#pragma once
// VehicleDamage: dents the player car where it hits something and repairs it on request. On each
// impact the controller reports it pushes the vertices of the listed visual meshes and collision
// meshes near the impact point inwards (never farther than maxDisplacement from where they started)
// and moves and twists the listed sub-objects (bumpers, doors). The repair key (R, through the input
// rig) or Repair() moves everything back gradually; collision meshes snap back when it completes.
//
// Sits on the car's root next to the VehicleController (required) and switches the controller's
// contact processing on. Each car dents its own copy of every listed visual mesh (made once, marked
// deformable), so a dent never shows on another car of the same model or in the next spawn. The
// scatter added to each moved vertex is derived from that vertex's original position, so vertices
// that coincide (the corners shared by neighbouring faces) always move together and faces never tear.
// Dents happen inside the physics step without allocating; a dented collider gets its new collision
// mesh installed in the next frame's Update (the centre of mass is kept).
// Main thread only. Units: metres, m/s, degrees.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector3.h"
#include "host/physics/MeshCollider.h"
#include "host/render/MeshFilter.h"
#include "host/ui/KeyCode.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace host
{
class Mesh;
class Transform;
} // namespace host

namespace Kestrel
{

class VehicleController;

class VehicleDamage : public host::ComponentOf<VehicleDamage>
{
public:
    std::vector<host::Handle<host::MeshFilter>> meshes;      // visual meshes to dent
    std::vector<host::Handle<host::MeshCollider>> colliders; // collision meshes to dent
    std::vector<host::Handle<host::GameObject>> nodes;       // sub-objects to displace and rotate
    float minVelocity = 1.0f;                                // m/s; weaker impacts do nothing
    float multiplier = 1.0f;                                 // scales the impact velocity
    float damageRadius = 1.0f;                               // m around the impact point
    float maxDisplacement = 0.5f;   // m from the original position, per vertex or node
    float maxVertexFracture = 0.1f; // m of scatter per moved vertex or node
    float nodeDamageRadius = 0.5f;  // m; nodes this close are also rotated
    float maxNodeRotation = 14.0f;  // degrees per axis per impact
    float nodeRotationRate = 10.0f; // degrees of random rotation at the impact point
    float vertexRepairRate = 0.1f;  // m/s while repairing (rotation: 50 x this in degrees/s)
    bool enableRepairKey = true;
    int repairKey = host::KeyCode::R; // as reported by the input rig

    VehicleDamage() = default;
    // A copy of a car that is already running takes the authored settings; it makes its own mesh
    // copies and originals when it becomes active, so it never dents the first car's meshes.
    VehicleDamage(const VehicleDamage& other);

    void Repair() { m_repairing = true; }

    bool isRepairing() const { return m_repairing; }
    float meshDamage() const { return m_meshDamage; }
    float colliderDamage() const { return m_colliderDamage; }
    float nodeDamage() const { return m_nodeDamage; }

    // The impact listener (called by the controller's onImpact): dents around its impact point.
    void ProcessImpact();
    // One step of the gradual repair over dt seconds; Update calls it with the frame time.
    void ProcessRepair(float dt);

    // Dents vertices (object-local) around the world point P by the world velocity v; keeps each
    // vertex within maxDisplacement of original. Returns the mean move of the moved vertices, or 0.
    float DeformMesh(std::vector<host::Vector3>& vertices, const std::vector<host::Vector3>& original,
                     const host::Transform& object, host::Vector3 P, host::Vector3 v) const;
    // Dents every collision mesh; its new mesh is installed in the next Update. Returns the sum.
    float DeformColliders(host::Vector3 P, host::Vector3 v);
    // Moves (and near the impact twists) one node; returns its share of the damage value. The move
    // is bounded against the original position; the twist only per impact, against the angles the
    // node had before it, so repeated impacts can twist a node further.
    float DeformNode(host::GameObject& node, host::Vector3 originalLocalPos, host::Vector3 P,
                     host::Vector3 v) const;
    // Installs collision meshes made from the original vertices, keeping the centre of mass.
    void RestoreColliders();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct DentedMesh
    {
        std::shared_ptr<host::Mesh> mesh; // this car's own copy
        std::vector<host::Vector3> original;
    };
    struct DentedCollider
    {
        std::vector<host::Vector3> original;
        std::vector<host::Vector3> current; // dented, installed at the next Update
        std::vector<std::uint32_t> indices;
    };

    void RestoreAll();
    void InstallColliders(bool fromOriginal);

    host::Handle<VehicleController> m_vehicle;
    std::vector<DentedMesh> m_originalMeshes;
    std::vector<DentedCollider> m_originalColliders;
    std::vector<host::Vector3> m_originalNodePositions;
    std::vector<host::Quaternion> m_originalNodeRotations;
    bool m_repairing = false;
    bool m_listening = false;
    bool m_collidersChanged = false;
    std::uint32_t m_impactSerial = 0; // varies the scatter from one impact to the next
    float m_meshDamage = 0.0f;
    float m_colliderDamage = 0.0f;
    float m_nodeDamage = 0.0f;
};

} // namespace Kestrel
