/*
 * Supplies the shared default surface and blends one friction or bounce value from two colliders.
 */
#include "host/physics/PhysicsMaterial.h"

#include <algorithm>

namespace host
{

const PhysicsMaterial& PhysicsMaterial::DefaultMaterial()
{
    static const PhysicsMaterial material;
    return material;
}

float PhysicsMaterial::Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB)
{
    // The larger enum value wins: Average (0) against Multiply (2) multiplies, so 0.6 and 0.5 give
    // 0.3.
    switch (std::max(ruleA, ruleB))
    {
    case PhysicsMaterialCombine::Minimum:
        return std::min(a, b);
    case PhysicsMaterialCombine::Multiply:
        return a * b;
    case PhysicsMaterialCombine::Maximum:
        return std::max(a, b);
    case PhysicsMaterialCombine::Average:
    default:
        return (a + b) * 0.5f;
    }
}

} // namespace host
