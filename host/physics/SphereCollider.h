#pragma once
// SphereCollider: a sphere of radius (m, scaled by the largest axis of the object's scale) around
// center (object-local). See Collider.h for ownership and threading.

#include "host/physics/Collider.h"

namespace host
{

class SphereCollider final : public ColliderOf<SphereCollider>
{
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    bool Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const override;
    Vector3 LocalCenter() const override { return m_center; }

private:
    Vector3 m_center;
    float m_radius = 0.5f;
};

} // namespace host
