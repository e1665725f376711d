// StuntTally: jump and drift distances and flips from the car's motion.
#include "game/StuntTally.h"

#include "host/core/math/Mathf.h"

#include <cmath>

namespace game
{

namespace
{
// Takes every full turn out of turn (degrees) and returns how many there were.
int FullTurns(float& turn)
{
    int turns = 0;
    while (std::fabs(turn) >= 360.0f)
    {
        turn -= std::copysign(360.0f, turn);
        ++turns;
    }
    return turns;
}
} // namespace

void StuntTally::Step(const StuntMotion& m, float dt)
{
    if (!(dt > 0.0f))
        return;
    const float overGround = std::hypot(m.velocity.x, m.velocity.z) * dt;
    if (m.airborne)
    {
        m_jump += overGround;
        m_pitchTurn += host::Vector3::Dot(m.angularVelocity, m.right) * dt * host::Mathf::Rad2Deg;
        m_rollTurn += host::Vector3::Dot(m.angularVelocity, m.forward) * dt * host::Mathf::Rad2Deg;
        m_flips += FullTurns(m_pitchTurn) + FullTurns(m_rollTurn);
        return;
    }
    m_pitchTurn = 0.0f;
    m_rollTurn = 0.0f;
    if (std::fabs(host::Vector3::Dot(m.velocity, m.right)) > driftSpeed)
        m_drift += overGround;
}

} // namespace game
