#pragma once
// StuntTracker: counts the player car's stunts over the attempt (jump distance, drift distance and
// flips, see StuntTally.h) and hands the totals to the stunt earnings panels of the scene
// (StuntsCalculator's TotalJump, TotalDrift and TotalFlips) every physics step, so whichever panel is
// shown next shows what the player did. Sits on the car's root with its Rigidbody; the wheels are the
// WheelColliders under the root. The panels are found once, when the tracker starts (a car is spawned
// into a scene whose panels already exist). Nothing adds the earnings to the balance.
// No allocation in the step. Main thread only.

#include "game/StuntTally.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <vector>

class StuntsCalculator;
namespace host
{
class Rigidbody;
class WheelCollider;
} // namespace host

class StuntTracker : public host::ComponentOf<StuntTracker>
{
public:
    float driftSpeed = game::StuntTally::kDefaultDriftSpeed; // (m/s), see StuntTally

    void Start() override;
    void FixedUpdate() override;

    const game::StuntTally& Tally() const { return m_tally; }

private:
    bool Airborne() const;

    game::StuntTally m_tally;
    host::Handle<host::Rigidbody> m_body;
    std::vector<host::Handle<host::WheelCollider>> m_wheels;
    std::vector<host::Handle<StuntsCalculator>> m_panels;
};
