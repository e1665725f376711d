#pragma once
// BoxCollider: a box of size (m, full edge lengths, in the object's local space) around center.
// See Collider.h for ownership and threading.

#include "host/physics/Collider.h"

namespace host
{

class BoxCollider final : public ColliderOf<BoxCollider>
{
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(Vector3 center);
    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 size);

protected:
    bool Shape(Vector3 lossyScale, ColliderShapeDesc& shape) const override;
    Vector3 LocalCenter() const override { return m_center; }

private:
    Vector3 m_center;
    Vector3 m_size{1.0f, 1.0f, 1.0f};
};

} // namespace host
