// PhysicsScene: showing interpolating bodies at their blended pose while the frame is drawn, and putting
// the simulated pose back before the next frame's game code runs.
//
// Steps run at 50 Hz while frames come at the display's rate, so a car drawn where its last step left it
// moves in uneven jumps. The renderer cannot see physics, so for the length of the drawing the
// transforms themselves hold the blend: FrameEnd writes it (physics is added before the renderer), the
// next FrameBegin undoes it. Both writes rebaseline the bodies' chain signatures, so neither reads as an
// outside write, and an end-of-frame SyncTransforms does not teleport anything either.
//
// What may happen in between (end-of-frame routines, destruction, scene loads) wins over the restore:
// a body destroyed or switched off is skipped (handles), one teleported through the body is skipped
// (m_showsDrawnPose), one whose transform chain was written keeps that write and teleports there at
// the next step (its signature no longer matches).

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/detail/ComponentTags.h"

#include <algorithm>

namespace host
{

namespace
{
int DepthOf(const GameObject& object)
{
    int depth = 0;
    for (const GameObject* o = object.Parent(); o != nullptr; o = o->Parent())
        ++depth;
    return depth;
}
} // namespace

void PhysicsScene::FrameBegin(World& world)
{
    (void)world;
    RestoreSimulatedPoses();
}

void PhysicsScene::FrameEnd(World& world)
{
    (void)world;
    ShowInterpolatedPoses();
}

void PhysicsScene::ShowInterpolatedPoses()
{
    RestoreSimulatedPoses(); // a FrameEnd without FrameBegin in between (a test driving systems by hand)
    const float factor = InterpolationFactor();
    bool anyBlended = false;
    for (Rigidbody* body : m_bodies)
    {
        GameObject& object = body->GetGameObject();
        const bool blended = m_physics.Interpolation(body->m_id) != RigidbodyInterpolation::None;
        // A sleeping body's last two poses are the same. A body that does not interpolate only needs
        // holding in place when a blended body above it could carry it off; a root never is.
        if (blended ? m_physics.IsSleeping(body->m_id) : object.Parent() == nullptr)
            continue;
        // Written from outside since the last step: that pose is drawn, and teleports at the next step.
        if (physics_detail::ChainSignature(object, nullptr) != body->m_signature)
            continue;
        const Transform& t = object.GetTransform();
        DrawnBody& entry = m_drawn.emplace_back();
        entry.body = Handle<Rigidbody>(body);
        entry.id = body->m_id;
        entry.localPosition = t.LocalPosition();
        entry.localRotation = t.LocalRotation();
        entry.drawn =
            blended ? m_physics.InterpolatedPose(body->m_id, factor) : Pose{t.Position(), t.Rotation()};
        entry.depth = DepthOf(object);
        entry.blended = blended;
        anyBlended = anyBlended || blended;
    }
    if (!anyBlended)
    {
        m_drawn.clear();
        return;
    }
    // Parents first, so each body's world pose is set after everything above it has moved.
    std::sort(m_drawn.begin(), m_drawn.end(),
              [](const DrawnBody& a, const DrawnBody& b) { return a.depth < b.depth; });
    for (DrawnBody& entry : m_drawn)
    {
        Rigidbody* body = entry.body.Get();
        body->GetTransform().SetWorldPoseSilently(entry.drawn.position, entry.drawn.rotation);
        body->m_showsDrawnPose = true;
    }
    // Only now: a parent's write changes the signature of every body below it.
    for (DrawnBody& entry : m_drawn)
    {
        Rigidbody* body = entry.body.Get();
        body->m_signature = physics_detail::ChainSignature(body->GetGameObject(), nullptr);
    }
}

void PhysicsScene::RestoreSimulatedPoses()
{
    if (m_drawn.empty())
        return;
    // Decide for every body before writing any: restoring a parent changes its children's signatures.
    for (DrawnBody& entry : m_drawn)
    {
        Rigidbody* body = entry.body.Get();
        entry.restore = body != nullptr && body->m_scene == this && body->m_id == entry.id &&
                        body->m_showsDrawnPose &&
                        physics_detail::ChainSignature(body->GetGameObject(), nullptr) == body->m_signature;
        if (body != nullptr)
            body->m_showsDrawnPose = false;
    }
    // Local poses, exactly as they were: the order does not matter and nothing drifts.
    for (const DrawnBody& entry : m_drawn)
        if (entry.restore)
            entry.body.Get()->GetTransform().SetLocalPoseSilently(entry.localPosition, entry.localRotation);
    for (const DrawnBody& entry : m_drawn)
    {
        if (!entry.restore)
            continue;
        Rigidbody* body = entry.body.Get();
        body->m_signature = physics_detail::ChainSignature(body->GetGameObject(), nullptr);
    }
    m_drawn.clear();
}

} // namespace host
