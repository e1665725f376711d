#pragma once
// StuntTally: the stunt totals of one attempt, counted step by step from the car's motion:
//   jump  — distance covered over the ground (horizontal, m) while no wheel touches the ground;
//   drift — distance covered over the ground (m) while a wheel touches it and the car slides sideways
//           faster than driftSpeed (m/s);
//   flips — full 360-degree turns about the car's pitch axis (its right) or its roll axis (its
//           forward), each counted when it is completed in the air; turning that has not made a full
//           turn by the landing is forgotten, so a wobble over many jumps never adds up to a flip.
// A plain value; StuntTracker feeds it from the player car. Any thread.

#include "host/core/math/Vector3.h"

namespace game
{

struct StuntMotion
{
    bool airborne = false;         // no wheel touches the ground
    host::Vector3 velocity;        // of the car (m/s, world)
    host::Vector3 angularVelocity; // of the car (rad/s, world)
    host::Vector3 right;           // the car's right axis (world, unit)
    host::Vector3 forward;         // the car's forward axis (world, unit)
};

class StuntTally
{
public:
    static constexpr float kDefaultDriftSpeed = 5.0f; // (m/s)

    float driftSpeed = kDefaultDriftSpeed; // sideways slide above which grounded travel is a drift (m/s)

    // One step of dt seconds of the motion m.
    void Step(const StuntMotion& m, float dt);

    float JumpDistance() const { return m_jump; }   // (m)
    float DriftDistance() const { return m_drift; } // (m)
    int Flips() const { return m_flips; }

private:
    float m_jump = 0.0f;
    float m_drift = 0.0f;
    int m_flips = 0;
    float m_pitchTurn = 0.0f; // turned about the pitch axis in this airtime (degrees)
    float m_rollTurn = 0.0f;  // about the roll axis (degrees)
};

} // namespace game
