// StuntDetect: drift, jump and flip detection, their scores and boost rewards, and the HUD text.
#include "vehicle2/StuntDetect.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/Motor.h"
#include "vehicle2/StuntManager.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using family::Abs;
using host::Vector3;

namespace
{
constexpr float kDriftSideSpeed = 5.0f; // (m/s) strictly faster sideways starts or refreshes a drift
constexpr float kTakeOffSlack = 1.0f; // (m) how far a real take-off may lie from the last grounded step
constexpr std::size_t kTextCapacity = 256;
constexpr std::size_t kNameCapacity = 64;

// Empties a text; one already empty is left alone, so a quiet step writes none of the text blocks.
void ClearText(std::string& text)
{
    if (!text.empty())
        text.clear();
}
} // namespace

void StuntDetect::AppendN0(std::string& out, float value)
{
    const double rounded = std::round(static_cast<double>(value));
    long long v = static_cast<long long>(rounded);
    if (v < 0)
    {
        out.push_back('-');
        v = -v;
    }
    char digits[24];
    const int n = std::snprintf(digits, sizeof digits, "%lld", v);
    for (int i = 0; i < n; ++i)
    {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
}

void StuntDetect::Awake()
{
    tr = &GetTransform();
    m_time = &GetWorld().GetTime();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    vp = GetGameObject().GetComponent<VehicleParent>();
    for (std::string* s : {&driftString, &jumpString, &flipString, &stuntString})
        s->reserve(kTextCapacity);
    EnsurePool();
}

void StuntDetect::EnsurePool()
{
    const std::size_t count = StuntManager::stuntsStatic != nullptr ? StuntManager::stuntsStatic->size() : 0;
    if (m_pool.size() >= count && stunts.capacity() >= count)
        return;
    // Only when the catalogue grows (a new scene): running copies point into the pool, so drop them.
    stunts.clear();
    doneStunts.clear();
    m_poolUsed = 0;
    // Twice the catalogue: finished copies of a crash stay listed until the next grounded step.
    m_pool.assign(2 * count, Stunt{});
    for (Stunt& s : m_pool)
        s.name.reserve(kNameCapacity);
    stunts.reserve(count);
    doneStunts.reserve(count);
}

Stunt* StuntDetect::TakeFromPool()
{
    if (m_poolUsed >= m_pool.size())
        return nullptr;
    return &m_pool[m_poolUsed++];
}

bool StuntDetect::Running(const std::string& name) const
{
    for (const Stunt* s : stunts)
        if (s->name == name)
            return true;
    return false;
}

void StuntDetect::FixedUpdate()
{
    if (vp == nullptr || rb == nullptr)
        return;
    EnsurePool();
    if (detectDrift && !vp->crashing)
        DetectDrift();
    else
    {
        drifting = false;
        driftDist = 0.0f;
        driftScore = 0.0f; // a crash throws the running drift away
        ClearText(driftString);
    }
    if (detectJump && !vp->crashing)
        DetectJump();
    else
    {
        jumpTime = 0.0f;
        jumpDist = 0.0f;
        ClearText(jumpString);
    }
    if (detectFlips && !vp->crashing)
        DetectFlips();
    else
    {
        stunts.clear();
        if (doneStunts.empty())
            m_poolUsed = 0;
        ClearText(flipString);
    }
    if (vp->crashing)
        stuntString.assign("Crashed");
    else if (driftString.empty() && jumpString.empty() && flipString.empty())
        ClearText(stuntString);
    else
    {
        stuntString.assign(driftString);
        stuntString.append(jumpString);
        if (!flipString.empty() && !jumpString.empty())
            stuntString.append(" + ");
        stuntString.append(flipString);
    }
}

void StuntDetect::DetectDrift()
{
    const host::Time& time = *m_time;
    const float lat = vp->localVelocity.x;
    if (vp->groundedWheels < 1)
        endDriftTime = 0.0f;
    else if (Abs(lat) > kDriftSideSpeed)
        endDriftTime = StuntManager::driftConnectDelayStatic;
    else
        endDriftTime = host::Mathf::Max(0.0f, endDriftTime - time.timeScale); // per step, not per second
    drifting = endDriftTime > 0.0f;
    if (endDriftTime <= 0.0f)
    {
        score += driftScore;
        driftDist = 0.0f;
        driftScore = 0.0f;
        ClearText(driftString);
        return;
    }
    driftScore += StuntManager::driftScoreRateStatic * Abs(lat) * time.timeScale;
    driftDist += vp->velMag * time.fixedDeltaTime;
    if (driftDist > lastDrift)
        lastDrift = driftDist;
    driftString.assign("Drift: ");
    AppendN0(driftString, driftDist);
    driftString.append(" m");
    if (Motor* m = engine.Get())
        m->boost += StuntManager::driftBoostAddStatic * Abs(lat) * time.timeScale * 0.0002f;
}

void StuntDetect::DetectJump()
{
    const host::Time& time = *m_time;
    Motor* m = engine.Get();
    if (vp->groundedWheels != 0)
    {
        score += (jumpDist + jumpTime) * StuntManager::jumpScoreRateStatic;
        if (m != nullptr)
            m->boost += (jumpDist + jumpTime) * StuntManager::jumpBoostAddStatic * time.timeScale * 0.01f;
        jumpStart = tr->Position();
        jumpDist = 0.0f;
        jumpTime = 0.0f;
        ClearText(jumpString);
        return;
    }
    // A vehicle put down in the air (spawned, or set back by a reset) has not jumped from where it
    // last touched the ground: a take-off further away than one step of its speed restarts there.
    if (jumpTime == 0.0f && rb != nullptr &&
        Vector3::Distance(jumpStart, tr->Position()) > rb->Velocity().Magnitude() * time.fixedDeltaTime + kTakeOffSlack)
        jumpStart = tr->Position();
    jumpDist = Vector3::Distance(jumpStart, tr->Position());
    if (jumpDist > lastJump)
        lastJump = jumpDist;
    jumpTime += time.fixedDeltaTime;
    jumpString.assign("Jump: ");
    AppendN0(jumpString, jumpDist);
    jumpString.append(" m");
    if (m != nullptr)
        m->boost += StuntManager::jumpBoostAddStatic * time.timeScale * 0.01f;
}

void StuntDetect::DetectFlips()
{
    const float dt = m_time->fixedDeltaTime;
    Motor* m = engine.Get();
    if (vp->groundedWheels == 0)
    {
        const Vector3 dir = vp->localAngularVel.Normalized();
        if (const std::vector<Stunt>* catalogue = StuntManager::stuntsStatic)
            for (const Stunt& d : *catalogue)
                if (Vector3::Dot(dir, d.rotationAxis) >= d.precision && !Running(d.name))
                    if (Stunt* copy = TakeFromPool())
                    {
                        copy->CopyFrom(d);
                        stunts.push_back(copy);
                    }
        const float spin = rb->AngularVelocity().Magnitude();
        for (Stunt* s : stunts)
        {
            if (Vector3::Dot(dir, s->rotationAxis) >= s->precision)
                s->progress += spin * dt; // the whole angular speed counts
            if (s->progress * family::kDegPerRad >= s->angleThreshold &&
                std::find(doneStunts.begin(), doneStunts.end(), s) == doneStunts.end())
                doneStunts.push_back(s);
        }
        ClearText(flipString);
        for (const Stunt* c : doneStunts)
        {
            const float deg = c->progress * family::kDegPerRad;
            // A threshold of 0 would count infinitely many turns: such a flip counts once.
            const float turns = c->angleThreshold > 0.0f ? host::Mathf::Floor(deg / c->angleThreshold) : 1.0f;
            if (!flipString.empty())
                flipString.append(" + ");
            flipString.append(c->name);
            if (c->angleThreshold > 0.0f && deg >= 2.0f * c->angleThreshold)
            {
                char n[16];
                std::snprintf(n, sizeof n, " x%d", static_cast<int>(turns));
                flipString.append(n);
            }
            lastFlip = turns;
        }
        return;
    }
    for (const Stunt* s : stunts)
    {
        const float deg = s->progress * family::kDegPerRad;
        const float turns = s->angleThreshold > 0.0f ? host::Mathf::Floor(deg / s->angleThreshold)
                                                     : (deg > 0.0f ? 1.0f : 0.0f);
        score += deg * s->scoreRate * turns * s->multiplier;
        if (m != nullptr)
            m->boost += deg * s->boostAdd * s->multiplier * 0.01f;
    }
    stunts.clear();
    doneStunts.clear();
    m_poolUsed = 0;
    ClearText(flipString);
}
