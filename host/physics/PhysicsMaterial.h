#pragma once
// PhysicsMaterial: surface properties of a collider (friction and bounciness with their combine rules).
// A shared asset: colliders hold a std::shared_ptr to one, and materials compare by identity (the
// pointer), never by value, so two materials with equal numbers are still different grounds. A
// collider without a material behaves as DefaultMaterial() describes. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

namespace host
{

// How the values of two touching colliders make the value of the contact. When the two colliders ask
// for different rules, the one listed later here wins (Maximum over Multiply over Minimum over Average).
enum class PhysicsMaterialCombine : std::int32_t
{
    Average = 0,
    Minimum = 1,
    Multiply = 2,
    Maximum = 3,
};

struct PhysicsMaterial
{
    float dynamicFriction = 0.6f; // coefficient while sliding (no unit, >= 0)
    float staticFriction = 0.6f;  // coefficient while (nearly) at rest (no unit, >= 0)
    float bounciness = 0.0f;      // restitution, 0 = no bounce .. 1 = no energy lost
    PhysicsMaterialCombine frictionCombine = PhysicsMaterialCombine::Average;
    PhysicsMaterialCombine bounceCombine = PhysicsMaterialCombine::Average;
    std::string name; // what overlays and logs call it ("asphalt"); plays no part in contacts

    // The values a collider without a material uses.
    static const PhysicsMaterial& DefaultMaterial();
    static float Combine(float a, PhysicsMaterialCombine ruleA, float b, PhysicsMaterialCombine ruleB);
};

using PhysicsMaterialRef = std::shared_ptr<PhysicsMaterial>;

} // namespace host
