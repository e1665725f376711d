#pragma once
// MouseOrbitImproved: an orbit camera around `target`: dragging with the left mouse button held
// through the input rig turns it round (xSpeed, ySpeed degrees per pixel of pointer travel) and the
// wheel ("Mouse ScrollWheel") pulls it in or out (zoomSpeed metres per unit of the axis); the pitch
// is held between yMinLimit and yMaxLimit and the distance between distanceMin and distanceMax; it
// always looks at the target. Each time it becomes active it starts from the camera's own spot
// (its direction and distance from the target; a pitch outside the limits is brought inside), so
// switching to it turns the camera onto the target without moving it. After motion, each frame.
// Main thread only. Units: metres, degrees.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector2.h"

class MouseOrbitImproved : public host::ComponentOf<MouseOrbitImproved>
{
public:
    host::Handle<host::GameObject> target;
    float distance = 5.0f; // (m)
    float xSpeed = 0.25f;  // (degrees per pixel)
    float ySpeed = 0.25f;
    float zoomSpeed = 5.0f;   // (m per unit of the wheel axis; one notch reads 0.1)
    float yMinLimit = -20.0f; // (degrees)
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f; // (m)
    float distanceMax = 15.0f;

    float Yaw() const { return m_x; }   // (degrees)
    float Pitch() const { return m_y; } // (degrees; positive looks down)

    void OnEnable() override;
    void LateUpdate() override;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    host::Vector2 m_lastPointer;
    bool m_dragging = false;
};
