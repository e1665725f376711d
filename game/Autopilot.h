#pragma once
// Autopilot: drives the player car along a level's drivable path. Steering goes through
// FollowHeading (it aims the car at a point a speed-dependent distance ahead on the path); throttle
// and brake hold the speed plan, braking early enough for every slower point ahead; the boost is
// held where the plan asks for it. It waits while the level's countdown runs, stops the car once the
// end of the path is reached, and asks for a reset when the car is stuck or lies on its roof.
// Sits on the car's root, added after the car's input component (it overrides that component's
// throttle and brake for the step); adds the FollowHeading it steers with. Does not own the car.
// Positions in world space (m), speeds (m/s). Main thread only (fixed step).

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

#include <cstdint>
#include <vector>

class FollowHeading;
namespace Kestrel
{
class VehicleController;
class VehicleStandardInput;
} // namespace Kestrel

class Autopilot : public host::ComponentOf<Autopilot>
{
public:
    std::vector<host::Vector3> path; // the level's drivable line, start to finish (m)
    std::vector<float> speeds;       // target speed at each path point (m/s); empty: cruiseSpeed
    std::vector<std::uint8_t> boost; // 1 where the boost is held from that point on; empty: never
    float cruiseSpeed = 15.0f;       // (m/s) target where the plan gives none
    float brakeDeceleration = 4.5f;  // (m/s^2) planned braking ahead of slower points
    float lookAheadMin = 5.0f;       // (m) steering aim distance at rest
    float lookAheadTime = 0.45f;     // (s) aim distance added per m/s of speed
    float stuckSeconds = 4.0f;       // (s) near standstill before a reset is asked for
    float upsideDownSeconds = 1.5f;  // (s) on the roof or side before a reset is asked for

    // What the autopilot has done so far, for tests and the run log.
    int Resets() const { return m_resets; }      // teleports seen (fail zones) plus own reset requests
    bool ReachedEnd() const { return m_reachedEnd; }
    std::size_t Segment() const { return m_segment; } // path segment the car is on
    float TargetSpeed() const { return m_targetSpeed; }

    // Where along the path a point lies: the segment index of its nearest segment within
    // [first, last) and the distance to it (m).
    static std::size_t NearestSegment(const std::vector<host::Vector3>& path, host::Vector3 point,
                                      std::size_t first, std::size_t last, float& distance);
    // The point `ahead` metres further along the path from point's projection on segment.
    static host::Vector3 PointAhead(const std::vector<host::Vector3>& path, std::size_t segment,
                                    host::Vector3 point, float ahead);

    void Start() override;
    void FixedUpdate() override;

private:
    bool SessionRunning() const;
    float PlannedSpeedAt(std::size_t point) const;
    float CommandedSpeed(std::size_t segment, host::Vector3 position) const;
    void TrackProgress(host::Vector3 position);
    void WatchForTrouble(float speed, float dt);
    void Drive(float commanded, float speed, bool boosting);

    // The car's parts on this object, looked up once (the step runs every 0.02 s).
    Kestrel::VehicleController* Controller();
    Kestrel::VehicleStandardInput* Input();

    FollowHeading* m_steer = nullptr;
    host::Handle<Kestrel::VehicleController> m_controller;
    host::Handle<Kestrel::VehicleStandardInput> m_input;
    std::size_t m_segment = 0;
    host::Vector3 m_lastPosition;
    bool m_havePosition = false;
    bool m_reachedEnd = false;
    bool m_boosting = false;
    float m_slowTime = 0.0f;
    float m_rollTime = 0.0f;
    float m_targetSpeed = 0.0f;
    int m_resets = 0;
};
