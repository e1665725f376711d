#pragma once
// Spinner: turns its object about its local up axis at a steady rate, from the angle it was placed
// at: the level's coins spin so they catch the light. Visual only (nothing reads the angle), so it
// runs on the frame's time. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Quaternion.h"

namespace scenes
{

class Spinner : public host::ComponentOf<Spinner>
{
public:
    float degreesPerSecond = 120.0f;

    void Start() override;
    void Update() override;

private:
    host::Quaternion m_base = host::Quaternion::Identity();
    float m_angle = 0.0f; // (degrees) kept in 0..360
};

} // namespace scenes
