// VehicleDamage: activation, the impact listener, the gradual repair and the collider rebuilds.
#include "vehicle/VehicleDamage.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Mesh.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

using host::Quaternion;
using host::Vector3;

namespace
{
// Repair ends only when every vertex and node position is nearer than this to its original and
// every node angle is below the limit that follows.
constexpr float kRepairedDistance = 0.002f; // m
constexpr float kRepairedAngle = 0.002f;    // degrees
// Ties turning to the linear repair step: with vertexRepairRate at 0.1 m/s, nodes turn back at 5
// degrees per second.
constexpr float kRepairDegreesPerMetre = 50.0f;
} // namespace

// The original shapes, damage values and controller handle keep their defaults here, so OnEnable
// finds empty lists and fills them for the copy. m_listening must be carried over, or OnEnable
// would add a second listener and each impact would dent the copy twice.
VehicleDamage::VehicleDamage(const VehicleDamage& other)
    : ComponentOf<VehicleDamage>(other), meshes(other.meshes), colliders(other.colliders), nodes(other.nodes),
      minVelocity(other.minVelocity), multiplier(other.multiplier), damageRadius(other.damageRadius),
      maxDisplacement(other.maxDisplacement), maxVertexFracture(other.maxVertexFracture),
      nodeDamageRadius(other.nodeDamageRadius), maxNodeRotation(other.maxNodeRotation),
      nodeRotationRate(other.nodeRotationRate), vertexRepairRate(other.vertexRepairRate),
      enableRepairKey(other.enableRepairKey), repairKey(other.repairKey),
      // The copied controller already holds the copied listener, which points at this copy.
      m_listening(other.m_listening)
{
}

// Finds the controller, hooks up the impact listener, then records the undented shapes that dents
// are limited against and repair returns to. Mesh and collider originals are taken once and kept
// across later enables; node poses are read again each time.
void VehicleDamage::OnEnable()
{
    auto* vehicle = GetGameObject().GetComponent<VehicleController>();
    if (vehicle == nullptr)
    {
        host::LogError(Describe() + ": needs a VehicleController on the same object. Component disabled.");
        SetEnabled(false);
        return;
    }
    m_vehicle = host::Handle<VehicleController>(vehicle);
    vehicle->processContacts = true;
    // The listener is added once and stays registered while the component is disabled. It resolves
    // the handle and checks the active state on each call, so an impact then does nothing.
    if (!m_listening)
    {
        m_listening = true;
        vehicle->onImpact.push_back(
            [self = host::Handle<VehicleDamage>(this)]
            {
                if (VehicleDamage* damage = self.Get(); damage != nullptr && damage->IsActiveAndEnabled())
                    damage->ProcessImpact();
            });
    }

    // The car's own copy of each mesh, made once: the template and other cars keep the shared one.
    if (m_originalMeshes.empty())
    {
        for (const host::Handle<host::MeshFilter>& handle : meshes)
        {
            // An entry is pushed even when the filter or its mesh is absent, because
            // m_originalMeshes[i] is paired with meshes[i] by index. The empty mesh pointer makes
            // later loops skip it.
            DentedMesh entry;
            if (host::MeshFilter* filter = handle.Get(); filter != nullptr && filter->mesh)
            {
                entry.mesh = std::make_shared<host::Mesh>(*filter->mesh);
                entry.mesh->MarkDeformable();
                entry.mesh->MarkDynamic();
                entry.original = entry.mesh->Vertices();
                filter->mesh = entry.mesh;
            }
            m_originalMeshes.push_back(std::move(entry));
        }
    }
    if (m_originalColliders.empty())
    {
        for (const host::Handle<host::MeshCollider>& handle : colliders)
        {
            DentedCollider entry;
            if (const host::MeshCollider* collider = handle.Get();
                collider != nullptr && collider->SharedMesh())
            {
                entry.original = collider->SharedMesh()->vertices;
                // Dents build up in current while original stays untouched as the reference; both
                // start out equal.
                entry.current = entry.original;
                entry.indices = collider->SharedMesh()->indices;
            }
            m_originalColliders.push_back(std::move(entry));
        }
    }
    // Reading the poses afresh relies on OnDisable having put the nodes back, otherwise a dented
    // pose would become the new original.
    m_originalNodePositions.clear();
    m_originalNodeRotations.clear();
    for (const host::Handle<host::GameObject>& handle : nodes)
    {
        const host::GameObject* node = handle.Get();
        m_originalNodePositions.push_back(node ? node->GetTransform().LocalPosition() : Vector3::Zero());
        m_originalNodeRotations.push_back(node ? node->GetTransform().LocalRotation()
                                               : Quaternion::Identity());
    }
    m_repairing = false;
    m_meshDamage = m_colliderDamage = m_nodeDamage = 0.0f;
}

void VehicleDamage::OnDisable()
{
    RestoreAll();
}

// Undoes all damage at once, without the gradual steps of ProcessRepair, and cancels a repair in
// progress. It also works before anything was recorded, since every loop then runs over empty
// lists.
void VehicleDamage::RestoreAll()
{
    for (DentedMesh& entry : m_originalMeshes)
    {
        if (!entry.mesh)
            continue;
        entry.mesh->EditVertices() = entry.original;
        entry.mesh->RecalculateNormals();
        entry.mesh->RecalculateBounds();
    }
    for (std::size_t i = 0; i < nodes.size() && i < m_originalNodePositions.size(); ++i)
        if (host::GameObject* node = nodes[i].Get())
            node->GetTransform().SetLocalPositionAndRotation(m_originalNodePositions[i],
                                                             m_originalNodeRotations[i]);
    RestoreColliders();
    m_repairing = false;
    m_meshDamage = m_colliderDamage = m_nodeDamage = 0.0f;
}

// Turns the controller's local impact velocity and position into world space and applies them to
// meshes, colliders and nodes. Each deform call converts them again to the space it needs.
void VehicleDamage::ProcessImpact()
{
    const VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr)
        return;
    const host::Transform& root = GetTransform();
    const Vector3 localVelocity = vehicle->localImpactVelocity();
    Vector3 v;
    // Squared lengths avoid a root. An impact of exactly minVelocity does not pass. The factor
    // turns speed into a displacement: 10 m/s with multiplier 1 gives a vector 0.2 m long.
    if (localVelocity.SqrMagnitude() > minVelocity * minVelocity)
        v = root.TransformDirection(localVelocity) * (multiplier * 0.02f);
    // Also catches a multiplier of zero, so an impact without effect adds no scatter and does not
    // advance the serial.
    if (v.SqrMagnitude() == 0.0f)
        return;
    // Advanced once per impact, before any deforming, so all meshes and colliders use the same
    // serial for their scatter.
    ++m_impactSerial;
    const Vector3 P = root.TransformPoint(vehicle->localImpactPosition());

    for (std::size_t i = 0; i < m_originalMeshes.size(); ++i)
    {
        DentedMesh& entry = m_originalMeshes[i];
        const host::MeshFilter* filter = i < meshes.size() ? meshes[i].Get() : nullptr;
        if (!entry.mesh || filter == nullptr)
            continue;
        m_meshDamage += DeformMesh(entry.mesh->EditVertices(), entry.original, filter->GetTransform(), P, v);
        entry.mesh->RecalculateNormals();
        entry.mesh->RecalculateBounds();
    }
    m_colliderDamage = DeformColliders(P, v);
    // Nodes receive half the displacement given to vertices, so the 0.2 m of the example becomes
    // 0.1 m at the impact point.
    for (std::size_t i = 0; i < nodes.size() && i < m_originalNodePositions.size(); ++i)
        if (host::GameObject* node = nodes[i].Get())
            m_nodeDamage += DeformNode(*node, m_originalNodePositions[i], P, v * 0.5f);
}

// Changes only the stored vertex arrays. The flag set here makes the next Update hand them to the
// physics colliders, so several impacts before that share one installation.
float VehicleDamage::DeformColliders(Vector3 P, Vector3 v)
{
    if (m_originalColliders.empty())
        return 0.0f;
    float sum = 0.0f;
    for (std::size_t i = 0; i < m_originalColliders.size(); ++i)
    {
        DentedCollider& entry = m_originalColliders[i];
        const host::MeshCollider* collider = i < colliders.size() ? colliders[i].Get() : nullptr;
        if (collider == nullptr || entry.current.empty())
            continue;
        sum += DeformMesh(entry.current, entry.original, collider->GetTransform(), P, v);
        m_collidersChanged = true;
    }
    return sum;
}

void VehicleDamage::RestoreColliders()
{
    InstallColliders(true);
}

// Hands the stored vertices to the colliders, after resetting them to the originals when
// fromOriginal is set. The pending flag is cleared first because this call covers whatever was
// waiting.
void VehicleDamage::InstallColliders(bool fromOriginal)
{
    m_collidersChanged = false;
    if (m_originalColliders.empty())
        return;
    const VehicleController* vehicle = m_vehicle.Get();
    host::Rigidbody* body = vehicle != nullptr ? vehicle->cachedRigidbody() : nullptr;
    // Must be read before the loop, since installing a new mesh can change it.
    const Vector3 centerOfMass = body != nullptr ? body->CenterOfMass() : Vector3::Zero();
    bool rebuilt = false;
    for (std::size_t i = 0; i < m_originalColliders.size(); ++i)
    {
        DentedCollider& entry = m_originalColliders[i];
        host::MeshCollider* collider = i < colliders.size() ? colliders[i].Get() : nullptr;
        if (collider == nullptr || entry.original.empty())
            continue;
        if (fromOriginal)
            entry.current = entry.original;
        // A refittable hull takes the dent in place; anything else gets a new mesh.
        if (collider->RefitVertices(entry.current))
            continue;
        // A fresh mesh is built instead of editing the current one, which other colliders may
        // share. It inherits the refittable flag from the mesh it replaces.
        auto mesh = std::make_shared<host::CollisionMesh>();
        mesh->vertices = entry.current;
        mesh->indices = entry.indices;
        mesh->refittable = collider->SharedMesh() != nullptr && collider->SharedMesh()->refittable;
        collider->SetSharedMesh(std::move(mesh));
        rebuilt = true;
    }
    // A new hull would move the centre of mass with it (a refitted one keeps the body's mass as it is).
    if (body != nullptr && rebuilt)
        body->SetCenterOfMass(centerOfMass);
}

// Pending dents are installed before the repair step, so a repair that completes in this frame has
// the last word and leaves the original collision shape in place.
void VehicleDamage::Update()
{
    if (enableRepairKey)
        if (const host::InputRig* input = host::Input(); input != nullptr && input->GetKeyDown(repairKey))
            m_repairing = true;
    if (m_collidersChanged)
        InstallColliders(false);
    ProcessRepair(GetWorld().GetTime().deltaTime);
}

// Moves everything one step towards its original and finishes once nothing is outside the
// tolerances. The damage values keep their size until then and drop to zero together. An impact
// during repair does not stop it; the new dent is worked off as well.
void VehicleDamage::ProcessRepair(float dt)
{
    if (!m_repairing)
        return;
    // At 0.1 m/s and a 0.02 s frame this is 0.002 m, so a vertex displaced by 0.5 m needs about 5
    // seconds.
    const float step = vertexRepairRate * dt;
    bool repaired = true;
    for (DentedMesh& entry : m_originalMeshes)
    {
        if (!entry.mesh)
            continue;
        std::vector<Vector3>& vertices = entry.mesh->EditVertices();
        for (std::size_t i = 0; i < vertices.size(); ++i)
        {
            // MoveTowards stops at the target, so a long frame cannot overshoot. The loop carries
            // on after an unfinished vertex because all of them have to move in this step.
            vertices[i] = Vector3::MoveTowards(vertices[i], entry.original[i], step);
            if ((vertices[i] - entry.original[i]).SqrMagnitude() >= kRepairedDistance * kRepairedDistance)
                repaired = false;
        }
        entry.mesh->RecalculateNormals();
        entry.mesh->RecalculateBounds();
    }
    for (std::size_t i = 0; i < nodes.size() && i < m_originalNodePositions.size(); ++i)
    {
        host::GameObject* node = nodes[i].Get();
        if (node == nullptr)
            continue;
        host::Transform& t = node->GetTransform();
        const Vector3 position = Vector3::MoveTowards(t.LocalPosition(), m_originalNodePositions[i], step);
        // Position and rotation advance independently, so a node may be back in place while it is
        // still turning.
        const Quaternion rotation = Quaternion::RotateTowards(t.LocalRotation(), m_originalNodeRotations[i],
                                                              kRepairDegreesPerMetre * step);
        t.SetLocalPositionAndRotation(position, rotation);
        if ((position - m_originalNodePositions[i]).Magnitude() >= kRepairedDistance ||
            Quaternion::Angle(rotation, m_originalNodeRotations[i]) >= kRepairedAngle)
            repaired = false;
    }
    if (!repaired)
        return;
    m_repairing = false;
    m_meshDamage = m_colliderDamage = m_nodeDamage = 0.0f;
    // The tolerances leave a small remainder, so the nodes are set to their exact recorded poses.
    for (std::size_t i = 0; i < nodes.size() && i < m_originalNodePositions.size(); ++i)
        if (host::GameObject* node = nodes[i].Get())
            node->GetTransform().SetLocalPositionAndRotation(m_originalNodePositions[i],
                                                             m_originalNodeRotations[i]);
    RestoreColliders();
}

} // namespace Kestrel
