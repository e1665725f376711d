#pragma once
// CapsuleCollider: a capsule around center (object-local) along the x, y or z axis; height is end to
// end, caps included (m). The axis scale stretches the height, the larger of the other two the
// radius. See Collider.h for ownership and threading.

#include "host/physics/Collider.h"

namespace host
{

class CapsuleCollider final : public ColliderOf<CapsuleCollider>
{
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    CapsuleDirection Direction() const { return m_direction; }
    void SetDirection(CapsuleDirection direction);

protected:
    bool Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const override;
    Vector3 LocalCenter() const override { return m_center; }

private:
    Vector3 m_center;
    float m_radius = 0.5f;
    float m_height = 2.0f;
    CapsuleDirection m_direction = CapsuleDirection::Y;
};

} // namespace host
