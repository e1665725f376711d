// GlobalControl: publishing the scene settings, the world up direction and the quick restart.
#include "vehicle2/GlobalControl.h"

#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/PhysicsScene.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

#include <algorithm>

// Copies one component's settings into statics that the vehicles read, and keeps worldUpDir
// opposite to gravity for code such as the FollowAI resets. The copy happens in Awake alone, so
// later changes to the fields do not reach the statics. Frictionless builds its material on first
// use and hands out the same one afterwards.
host::PhysicsMaterialRef GlobalControl::Frictionless()
{
    static const host::PhysicsMaterialRef material = []
    {
        auto m = std::make_shared<host::PhysicsMaterial>();
        m->dynamicFriction = 0.0f;
        m->staticFriction = 0.0f;
        m->frictionCombine = host::PhysicsMaterialCombine::Minimum;
        return m;
    }();
    return material;
}

void GlobalControl::Awake()
{
    // A material already assigned wins over the shared one.
    if (!frictionlessMat)
        frictionlessMat = Frictionless();
    wheelCastMaskStatic = wheelCastMask;
    groundMaskStatic = groundMask;
    damageMaskStatic = damageMask;
    ignoreWheelCastLayer = kIgnoreWheelCastLayer;
    frictionlessMatStatic = frictionlessMat;
    tireMarkLengthStatic = std::max(tireMarkLength, 2);
    tireMarkGapStatic = tireMarkGap;
    tireMarkHeightStatic = tireMarkHeight;
    tireFadeTimeStatic = tireFadeTime;
    m_physics = GetWorld().GetSystem<host::PhysicsScene>();
}

void GlobalControl::Update()
{
    if (!quickRestart || !host::Input()->GetButtonDown("Restart"))
        return;
    host::World& world = GetWorld();
    if (host::Scene* scene = world.ActiveScene())
        world.LoadScene(scene->buildIndex);
    // The time scale is reset even when there is no active scene to load.
    world.SetTimeScale(1.0f);
}

void GlobalControl::FixedUpdate()
{
    if (m_physics == nullptr)
        return;
    const host::Vector3 gravity = m_physics->Gravity();
    // Zero gravity has no direction to normalize, so plain up is used.
    worldUpDir = gravity.SqrMagnitude() == 0.0f ? host::Vector3::Up() : (-gravity).Normalized();
}
