#pragma once
// CamChanger: a camera zone of a level scene for the second vehicle family: when a body whose root is
// on layer 9 enters, the family's chase camera switches to its fixed back-right angle at a follow
// distance of 10 m, on every entry.
//
// The camera input it writes (the family's BasicCameraInput, m_BCI) belongs to the second vehicle
// family, which is not part of the game yet. That family installs the two hooks below when it lands:
// finding the first active camera input of a scene, and applying the zone's view to one. Until then
// m_BCI stays empty and a zone does nothing. Callbacks arrive inside the fixed step. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/CollisionListener.h"

#include <functional>

namespace host
{
class World;
}

class CamChanger : public host::ComponentOf<CamChanger>, public host::CollisionListener
{
public:
    static constexpr int kBackRight = 3; // CamAngles: FrontLeft 0, FrontRight 1, BackLeft 2, BackRight 3
    static constexpr float kFollowDistance = 10.0f; // (m)

    // Installed by the second vehicle family: the first active camera input of the world, or nullptr.
    static inline std::function<host::Component*(const host::World&)> findCameraInput;
    // Installed by the second vehicle family: set the angle (CamAngles value), the fixed-angle flag and
    // the follow distance (m) of the camera component beside the input.
    static inline std::function<void(host::Component& cameraInput, int angle, float distance)> showFixedAngle;

    host::Handle<host::Component> m_BCI; // the family's camera input; found at start

    void Start() override;
    void OnTriggerEnter(host::Collider& other) override;
};
