#pragma once
// FirstScenePlaceholder: what build index 0 does until the consent panel and splash land: it opens
// build index 1 (the main menu) at its first frame. Main thread only.

#include "host/core/Component.h"

class FirstScenePlaceholder : public host::ComponentOf<FirstScenePlaceholder>
{
public:
    int nextBuildIndex = 1;
    void Start() override;
};
