#pragma once
// CamChanger: a camera zone of a level scene for the second vehicle family: when a body whose root is
// on layer 9 enters, the family's chase camera switches to its fixed back-right angle at a follow
// distance of 10 m, on every entry.
//
// The camera input it writes (the family's BasicCameraInput, m_BCI) belongs to the second vehicle
// family; the two hooks below are that family's (vehicle2/CameraZoneHooks.h): finding the first active
// camera input of a scene, and applying the zone's view to one. A scene without that camera leaves
// m_BCI empty and its zones do nothing. Callbacks arrive inside the fixed step. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/physics/CollisionListener.h"
#include "vehicle2/CameraZoneHooks.h"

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

    // The first active camera input of the world, or nullptr (the second family's by default).
    static inline std::function<host::Component*(const host::World&)> findCameraInput = &FindFamilyCameraInput;
    // Set the angle (CamAngles value), the fixed-angle flag and the follow distance (m) of the camera
    // component beside the input (the second family's by default).
    static inline std::function<void(host::Component& cameraInput, int angle, float distance)> showFixedAngle =
        &ShowFamilyFixedAngle;

    host::Handle<host::Component> m_BCI; // the family's camera input; found at start

    void Start() override;
    void OnTriggerEnter(host::Collider& other) override;
};
