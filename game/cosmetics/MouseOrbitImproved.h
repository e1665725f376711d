#pragma once
// MouseOrbitImproved: an orbit camera around `target`: dragging one finger (or the mouse with its
// left button) through the input rig turns it round (xSpeed, ySpeed degrees per pixel), the pitch
// held between yMinLimit and yMaxLimit and the distance between distanceMin and distanceMax; it
// always looks at the target. After motion, each frame. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector2.h"

class MouseOrbitImproved : public host::ComponentOf<MouseOrbitImproved>
{
public:
    host::Handle<host::GameObject> target;
    float distance = 5.0f;     // (m)
    float xSpeed = 0.25f;      // (degrees per pixel)
    float ySpeed = 0.25f;
    float yMinLimit = -20.0f;  // (degrees)
    float yMaxLimit = 80.0f;
    float distanceMin = 0.5f;  // (m)
    float distanceMax = 15.0f;

    void Start() override;
    void LateUpdate() override;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    host::Vector2 m_lastPointer;
    bool m_dragging = false;
};
