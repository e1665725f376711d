// Autopilot: path following, speed plan and recovery for the player car.
#include "game/Autopilot.h"

#include "game/CanvasControl_734.h"
#include "game/FollowHeading.h"
#include "game/LevelManager_734.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "vehicle/VehicleController.h"
#include "vehicle/VehicleStandardInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using host::Vector3;
namespace Mathf = host::Mathf;

constexpr float kTeleport = 6.0f;        // (m) moved in one step: the car was put back somewhere
constexpr float kLostTrack = 10.0f;      // (m) off the nearby segments: search the whole path again
constexpr std::size_t kSearchBack = 2;   // segments behind the current one searched each step
constexpr std::size_t kSearchAhead = 12; // segments ahead searched each step
constexpr float kBrakeHorizon = 90.0f;   // (m) how far ahead slower points are looked for
constexpr float kStuckSpeed = 0.8f;      // (m/s) below this the car counts as standing

float ProjectionShare(Vector3 a, Vector3 b, Vector3 p)
{
    const Vector3 ab = b - a;
    const float lengthSq = Vector3::Dot(ab, ab);
    return lengthSq > 1e-6f ? Mathf::Clamp01(Vector3::Dot(p - a, ab) / lengthSq) : 0.0f;
}
} // namespace

std::size_t Autopilot::NearestSegment(const std::vector<Vector3>& line, Vector3 point, std::size_t first,
                                      std::size_t last, float& distance)
{
    distance = std::numeric_limits<float>::max();
    std::size_t best = first;
    last = std::min(last, line.size() > 0 ? line.size() - 1 : 0);
    for (std::size_t i = first; i < last; ++i)
    {
        const Vector3 a = line[i];
        const Vector3 b = line[i + 1];
        const float d = Vector3::Distance(point, Vector3::Lerp(a, b, ProjectionShare(a, b, point)));
        if (d < distance)
        {
            distance = d;
            best = i;
        }
    }
    return best;
}

Vector3 Autopilot::PointAhead(const std::vector<Vector3>& line, std::size_t segment, Vector3 point, float ahead)
{
    if (line.size() < 2)
        return line.empty() ? point : line.front();
    segment = std::min(segment, line.size() - 2);
    Vector3 from = Vector3::Lerp(line[segment], line[segment + 1],
                                 ProjectionShare(line[segment], line[segment + 1], point));
    for (std::size_t i = segment + 1; i < line.size(); ++i)
    {
        const float length = Vector3::Distance(from, line[i]);
        if (length >= ahead)
            return Vector3::Lerp(from, line[i], ahead / length);
        ahead -= length;
        from = line[i];
    }
    // Past the end: keep aiming straight on along the last segment so the car does not swerve.
    const Vector3 last = line.back() - line[line.size() - 2];
    return line.back() + last.Normalized() * ahead;
}

Kestrel::VehicleController* Autopilot::Controller()
{
    if (Kestrel::VehicleController* held = m_controller.Get())
        return held;
    m_controller = host::Handle<Kestrel::VehicleController>(GetGameObject().GetComponent<Kestrel::VehicleController>());
    return m_controller.Get();
}

Kestrel::VehicleStandardInput* Autopilot::Input()
{
    if (Kestrel::VehicleStandardInput* held = m_input.Get())
        return held;
    m_input = host::Handle<Kestrel::VehicleStandardInput>(GetGameObject().GetComponent<Kestrel::VehicleStandardInput>());
    return m_input.Get();
}

void Autopilot::Start()
{
    m_steer = GetGameObject().GetComponent<FollowHeading>();
    if (m_steer == nullptr)
        m_steer = &GetGameObject().AddComponent<FollowHeading>();
    m_steer->heading = GetTransform().EulerAngles().y;
}

bool Autopilot::SessionRunning() const
{
    // Without a session (a bare test world) there is no countdown to wait for.
    const LevelManager_734* session = LevelManager_734::Instance();
    if (session == nullptr)
        return true;
    const CanvasControl_734* canvas = session->m_canCon.Get();
    return canvas == nullptr || canvas->m_currentPanel == 0;
}

float Autopilot::PlannedSpeedAt(std::size_t point) const
{
    return point < speeds.size() ? speeds[point] : cruiseSpeed;
}

float Autopilot::CommandedSpeed(std::size_t segment, Vector3 position) const
{
    if (m_reachedEnd)
        return 0.0f;
    const float share = ProjectionShare(path[segment], path[segment + 1], position);
    float commanded = Mathf::Lerp(PlannedSpeedAt(segment), PlannedSpeedAt(segment + 1), share);
    // Brake in time for anything slower ahead: v^2 = v_ahead^2 + 2 a d.
    float distance = Vector3::Distance(position, path[segment + 1]);
    for (std::size_t i = segment + 1; i < path.size() && distance < kBrakeHorizon; ++i)
    {
        const float v = PlannedSpeedAt(i);
        commanded = std::min(commanded, std::sqrt(v * v + 2.0f * brakeDeceleration * distance));
        if (i + 1 < path.size())
            distance += Vector3::Distance(path[i], path[i + 1]);
    }
    return commanded;
}

void Autopilot::TrackProgress(Vector3 position)
{
    if (m_havePosition && Vector3::Distance(position, m_lastPosition) > kTeleport)
        ++m_resets; // a fail zone (or a reset key) put the car back: find where it is now
    m_lastPosition = position;
    m_havePosition = true;

    float distance = 0.0f;
    const std::size_t first = m_segment > kSearchBack ? m_segment - kSearchBack : 0;
    std::size_t found = NearestSegment(path, position, first, m_segment + kSearchAhead, distance);
    if (distance > kLostTrack)
        found = NearestSegment(path, position, 0, path.size(), distance);
    m_segment = found;
    const std::size_t lastSegment = path.size() - 2;
    if (m_segment == lastSegment &&
        ProjectionShare(path[lastSegment], path.back(), position) >= 1.0f)
        m_reachedEnd = true;
}

void Autopilot::WatchForTrouble(float speed, float dt)
{
    m_slowTime = std::fabs(speed) < kStuckSpeed && !m_reachedEnd ? m_slowTime + dt : 0.0f;
    const bool upright = Vector3::Dot(GetTransform().Up(), Vector3::Up()) > 0.3f;
    m_rollTime = upright ? 0.0f : m_rollTime + dt;
    if (m_slowTime < stuckSeconds && m_rollTime < upsideDownSeconds)
        return;
    if (auto* input = Input())
    {
        // The stunt scene puts the car back at its checkpoint; the classic scene rights it in place.
        input->m_doReset = true;
        ++m_resets;
        m_havePosition = false; // the coming jump is our own doing, not a fail zone
    }
    m_slowTime = 0.0f;
    m_rollTime = 0.0f;
}

void Autopilot::Drive(float commanded, float speed, bool boosting)
{
    auto* controller = Controller();
    if (controller == nullptr)
        return;
    const float error = commanded - speed;
    // A little throttle holds a speed against drag and rolling resistance; braking starts only once
    // the car is clearly too fast, so the two do not chatter around the target.
    controller->throttleInput = error > -0.5f ? Mathf::Clamp(0.3f + 0.35f * error, 0.0f, 1.0f) : 0.0f;
    controller->brakeInput = error < -1.0f ? Mathf::Clamp(-0.25f * (error + 1.0f), 0.0f, 1.0f) : 0.0f;
    controller->handbrakeInput = m_reachedEnd && std::fabs(speed) < 2.0f ? 1.0f : 0.0f;

    auto* input = Input();
    if (input != nullptr && boosting != m_boosting)
    {
        (boosting ? input->m_doBoost : input->m_doBoostEnd) = true;
        m_boosting = boosting;
    }
}

void Autopilot::FixedUpdate()
{
    auto* controller = Controller();
    if (path.size() < 2 || controller == nullptr || m_steer == nullptr)
        return;
    if (!SessionRunning())
    {
        controller->throttleInput = 0.0f;
        controller->brakeInput = 1.0f;
        m_slowTime = 0.0f;
        return;
    }
    const float dt = GetWorld().GetTime().fixedDeltaTime;
    const Vector3 position = GetTransform().Position();
    TrackProgress(position);

    const float speed = controller->speed();
    const float lookAhead = lookAheadMin + lookAheadTime * std::max(speed, 0.0f);
    const Vector3 aim = PointAhead(path, m_segment, position, lookAhead);
    if (Vector3 flat{aim.x - position.x, 0.0f, aim.z - position.z}; flat.Magnitude() > 0.01f)
        m_steer->heading = std::atan2(flat.x, flat.z) * Mathf::Rad2Deg;

    m_targetSpeed = CommandedSpeed(m_segment, position);
    const bool boosting = !m_reachedEnd && m_segment < boost.size() && boost[m_segment] != 0;
    Drive(m_targetSpeed, speed, boosting);
    WatchForTrouble(speed, dt);
}
