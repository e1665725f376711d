#pragma once
// BasicCameraInput: feeds the chase camera's orbit input beside it, from two input-rig axes or, with
// SpecificControl on (or an axis name empty), from one of four fixed viewing angles. Main thread.

#include "host/core/Component.h"

#include <string>

class CameraControl;

enum class CamAngles
{
    FrontLeft = 0,
    FrontRight = 1,
    BackLeft = 2,
    BackRight = 3,
};

class BasicCameraInput : public host::ComponentOf<BasicCameraInput>
{
public:
    CamAngles m_CameraAngle = CamAngles::BackRight;
    CameraControl* cam = nullptr;
    std::string xInputAxis, yInputAxis;
    bool SpecificControl = false;

    void Start() override;
    void FixedUpdate() override;
};
