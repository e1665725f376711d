#pragma once
// Collider: base of the collider components (box, sphere, capsule, mesh, wheel). A collider on an
// object at or below an object with a Rigidbody becomes part of that body's shape (the nearest such
// body up the tree); with no body above it, it is static. Its layer is its object's layer, read anew
// for every query and every fixed step. Owned by its object; talks to the world's PhysicsScene (none:
// the collider is inert). Main thread only.
//
// Derive concrete colliders through ColliderOf<T> (it supplies Clone and TypeName, as ComponentOf
// does for plain components).

#include "host/core/Component.h"
#include "host/core/math/Bounds.h"
#include "host/physics/ColliderDef.h"
#include "host/physics/PhysicsIds.h"
#include "host/physics/PhysicsMaterial.h"

#include <cstdint>
#include <memory>

namespace host
{

class PhysicsScene;
class Rigidbody;

class Collider : public Component
{
public:
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    // Shared: colliders compare materials by identity. nullptr: the default material.
    const PhysicsMaterialRef& SharedMaterial() const { return m_material; }
    void SetSharedMaterial(PhysicsMaterialRef material);

    // False: a contact shape only, without a share of its body's mass and inertia; moving it on its
    // body then costs no rebuild of the body's mass (see ColliderDef::carriesMass). Default true.
    bool CarriesMass() const { return m_carriesMass; }
    void SetCarriesMass(bool carriesMass);

    // The body this collider belongs to, or nullptr (static, or not in a scene).
    Rigidbody* AttachedRigidbody() const { return m_body; }
    // World box around the collider; zero while it is not in a scene.
    Bounds GetBounds() const;

    // The server side, for host code: null while not in a PhysicsScene.
    ColliderId Id() const { return m_id; }
    PhysicsScene* Scene() const { return m_scene; }

protected:
    Collider() = default;
    // Authored values only; the copy has its own registration.
    Collider(const Collider& other)
        : Component(other), m_isTrigger(other.m_isTrigger), m_carriesMass(other.m_carriesMass),
          m_material(other.m_material)
    {
    }

    // The shape with the object's world scale applied, and its centre in the object's local space.
    // Wheel colliders have no shape of this kind and return false.
    virtual bool Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const = 0;
    virtual Vector3 LocalCenter() const = 0;
    // Subclasses call this when their shape values change.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsScene;

    bool m_isTrigger = false;
    bool m_carriesMass = true;
    PhysicsMaterialRef m_material;

    // Kept by the PhysicsScene.
    PhysicsScene* m_scene = nullptr;
    ColliderId m_id;
    Rigidbody* m_body = nullptr;
    std::uint64_t m_signature = 0; // of the transforms between this object and its body (or the root)
    std::uint64_t m_chain = 0;     // of the objects between them (ChainIdentity)
    Vector3 m_scale{1.0f, 1.0f, 1.0f};
    int m_layer = 0;
    std::size_t m_slot = 0; // index in the scene's collider list
};

template <class T> class ColliderOf : public Collider
{
public:
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    std::string_view TypeName() const override
    {
        static const std::string name = detail::DemangledTypeName(typeid(T).name());
        return name;
    }

protected:
    ColliderOf() = default;
    ColliderOf(const ColliderOf&) = default;
};

} // namespace host
