#pragma once
// BodyPause: a development tool that freezes a body in mid-air and lets it go again with the motion
// it had. The key (P) flips `pause`; the next physics step stores the velocities and makes the body
// kinematic (switching a car's controller and wheel colliders off), or gives everything back.
// On the body's object; development scene only. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

namespace host
{
class Rigidbody;
}

namespace Kestrel
{

class VehicleController;

class BodyPause : public host::ComponentOf<BodyPause>
{
public:
    bool pause = false;
    int key = 112; // P

    bool pausedState() const { return m_pausedState; }

    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void SetWheelCollidersEnabled(bool enabled) const;

    host::Handle<host::Rigidbody> m_body;
    host::Handle<VehicleController> m_vehicle;
    bool m_pausedState = false;
    host::Vector3 m_velocity;
    host::Vector3 m_angularVelocity;
};

} // namespace Kestrel
