// StuntTracker: the player car's stunt totals, fed to the earnings panels.
#include "game/StuntTracker.h"

#include "game/StuntsCalculator.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/WheelCollider.h"

void StuntTracker::Start()
{
    // Copied once, so changing the tracker's driftSpeed after Start no longer reaches the tally.
    m_tally.driftSpeed = driftSpeed;
    m_body = host::Handle<host::Rigidbody>(GetGameObject().GetComponent<host::Rigidbody>());
    std::vector<host::WheelCollider*> wheels;
    GetGameObject().GetComponentsInChildren(wheels, true);
    for (host::WheelCollider* wheel : wheels)
        m_wheels.emplace_back(wheel);
    std::vector<StuntsCalculator*> panels;
    GetWorld().FindObjectsOfType(panels, true);
    for (StuntsCalculator* panel : panels)
        m_panels.emplace_back(panel);
}

// A single grounded wheel is enough to end the airtime. A car without any wheels counts as
// grounded, because otherwise all its travel would add up as jump distance.
bool StuntTracker::Airborne() const
{
    for (const host::Handle<host::WheelCollider>& wheel : m_wheels)
        if (const host::WheelCollider* w = wheel.Get(); w != nullptr && w->IsGrounded())
            return false;
    return !m_wheels.empty();
}

void StuntTracker::FixedUpdate()
{
    const host::Rigidbody* body = m_body.Get();
    if (body == nullptr)
        return;
    const host::Transform& transform = GetTransform();
    game::StuntMotion motion;
    motion.airborne = Airborne();
    motion.velocity = body->Velocity();
    motion.angularVelocity = body->AngularVelocity();
    motion.right = transform.Right();
    motion.forward = transform.Forward();
    // Stepped before the copy below, so the panels already include this physics step.
    m_tally.Step(motion, GetWorld().GetTime().fixedDeltaTime);

    for (const host::Handle<StuntsCalculator>& handle : m_panels)
        if (StuntsCalculator* panel = handle.Get())
        {
            // The running totals are assigned, not added, so writing them every step is harmless,
            // and a panel whose own Start has just zeroed TotalJump gets the right value back at
            // the next step.
            panel->TotalJump = m_tally.JumpDistance();
            panel->TotalDrift = m_tally.DriftDistance();
            panel->TotalFlips = static_cast<float>(m_tally.Flips());
        }
}
