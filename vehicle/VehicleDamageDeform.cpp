// VehicleDamage: the dent of a vertex array and the move and twist of a node.
#include "vehicle/VehicleDamage.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "vehicle/DentScatter.h"

namespace Kestrel
{

namespace Mathf = host::Mathf;
using host::Vector3;

namespace
{
// An euler angle read back in [0, 360) as (-180, 180].
float Signed(float degrees)
{
    // For example, 350 becomes -10, while 180 stays 180.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

// Pulls a position back onto the sphere of radius limit around original, keeping its direction: an
// offset of 0.6 m with a limit of 0.5 becomes 0.5. A zero offset is never normalised.
Vector3 KeepWithin(Vector3 position, Vector3 original, float limit)
{
    const Vector3 offset = position - original;
    return offset.SqrMagnitude() > limit * limit ? original + offset.Normalized() * limit : position;
}
} // namespace

float VehicleDamage::DeformMesh(std::vector<Vector3>& vertices, const std::vector<Vector3>& original,
                                const host::Transform& object, Vector3 P, Vector3 v) const
{
    // The impact is brought into the object's space once, instead of taking every vertex to world
    // space. Distances, and so damageRadius, are therefore measured in local units.
    const Vector3 p = object.InverseTransformPoint(P);
    const Vector3 u = object.InverseTransformDirection(v);
    const float radiusSq = damageRadius * damageRadius;
    float sum = 0.0f;
    int count = 0;
    const std::size_t n = vertices.size() < original.size() ? vertices.size() : original.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        Vector3& x = vertices[i];
        const float dSq = (p - x).SqrMagnitude();
        // Vertices on the edge are left out, which also keeps a zero radius from reaching the
        // division.
        if (dSq >= radiusSq)
            continue;
        const float d = Mathf::Sqrt(dSq);
        // The push fades linearly with distance: with radius 1, a vertex 0.25 away gets 0.75 of u.
        // The distance uses the dented position, the scatter the original one.
        const Vector3 delta = u * ((damageRadius - d) / damageRadius) +
                              DentScatter(original[i], m_impactSerial) * maxVertexFracture;
        x = KeepWithin(x + delta, original[i], maxDisplacement);
        sum += delta.Magnitude();
        ++count;
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

float VehicleDamage::DeformNode(host::GameObject& node, Vector3 originalLocalPos, Vector3 P, Vector3 v) const
{
    host::Transform& t = node.GetTransform();
    // Measured in world space and before the move, so both the push and the twist judge the node
    // by where it was when hit.
    const float dSq = (P - t.Position()).SqrMagnitude();
    const float k = (damageRadius - Mathf::Sqrt(dSq)) / damageRadius;
    float r = 0.0f;
    host::Random& random = host::GlobalRandom();
    if (dSq < damageRadius * damageRadius)
    {
        const Vector3 delta = v * k + random.OnUnitSphere() * maxVertexFracture;
        // The push is applied in world space, then limited in the parent's space, where the
        // original position was recorded.
        t.SetPosition(t.Position() + delta);
        t.SetLocalPosition(KeepWithin(t.LocalPosition(), originalLocalPos, maxDisplacement));
        r = delta.Magnitude();
    }
    if (dSq < nodeDamageRadius * nodeDamageRadius)
    {
        const Vector3 raw = t.LocalEulerAngles();
        const Vector3 e{Signed(raw.x), Signed(raw.y), Signed(raw.z)};
        // Halfway out, k is 0.5 and the default rate gives a turn vector of 5 degrees, adding
        // 5/45, about 0.11, to the result.
        const Vector3 rho = random.OnUnitSphere() * (k * nodeRotationRate);
        const Vector3 turned = e + rho;
        t.SetLocalEulerAngles({Mathf::Clamp(turned.x, e.x - maxNodeRotation, e.x + maxNodeRotation),
                               Mathf::Clamp(turned.y, e.y - maxNodeRotation, e.y + maxNodeRotation),
                               Mathf::Clamp(turned.z, e.z - maxNodeRotation, e.z + maxNodeRotation)});
        r += rho.Magnitude() / 45.0f;
    }
    return r;
}

} // namespace Kestrel
