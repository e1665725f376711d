#pragma once
// StuntManager: the scene-wide stunt rates and flip catalogue. When it becomes active it copies the
// rates into the statics every StuntDetect reads and publishes its catalogue (the same array, not a
// copy). Until one is active the rates are 0 and the catalogue is empty. One per scene; main thread.

#include "vehicle2/Stunt.h"

#include "host/core/Component.h"

#include <vector>

class StuntManager : public host::ComponentOf<StuntManager>
{
public:
    float driftScoreRate = 0.0f;
    float driftConnectDelay = 0.0f; // (steps at time scale 1)
    float driftBoostAdd = 0.0f;
    float jumpScoreRate = 0.0f;
    float jumpBoostAdd = 0.0f;
    std::vector<Stunt> stunts;

    static inline float driftScoreRateStatic = 0.0f;
    static inline float driftConnectDelayStatic = 0.0f;
    static inline float driftBoostAddStatic = 0.0f;
    static inline float jumpScoreRateStatic = 0.0f;
    static inline float jumpBoostAddStatic = 0.0f;
    static inline const std::vector<Stunt>* stuntsStatic = nullptr;

    void Awake() override;
    void OnDestroy() override;
};
