#pragma once
// CheckSelf: an object of a level scene that is not shown with car 7: when it starts and car 7 is the
// stored "CarSelected", it hides its own object for the rest of the scene. Main thread only.

#include "host/core/Component.h"

class CheckSelf : public host::ComponentOf<CheckSelf>
{
public:
    static constexpr int kHidingCar = 7;

    void Start() override;
};
