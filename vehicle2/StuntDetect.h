#pragma once
// StuntDetect: the stunt detector of a vehicle of the second family, beside its VehicleParent. Each
// fixed step it recognises drifts (grounded, sideways faster than 5 m/s, kept alive by a connect
// delay counted in steps), jumps (distance and airtime from the last grounded point) and flips
// (catalogue entries whose axis the spin follows), adds their score when they end, rewards the
// engine's boost and builds the HUD text. A crash discards what is running and shows "Crashed".
//
// Running flips live in a pool sized to the catalogue and the texts in reserved strings, so a step
// allocates nothing. Main thread only. Units: metres, seconds, degrees for thresholds.

#include "vehicle2/Stunt.h"

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector3.h"

#include <string>
#include <vector>

namespace host
{
class Rigidbody;
class Transform;
struct Time;
} // namespace host

class Motor;
class VehicleParent;

class StuntDetect : public host::ComponentOf<StuntDetect>
{
public:
    host::Transform* tr = nullptr;
    host::Rigidbody* rb = nullptr;
    VehicleParent* vp = nullptr;
    float score = 0.0f;
    std::vector<Stunt*> stunts;     // running copies of this airborne phase (into the pool)
    std::vector<Stunt*> doneStunts; // those past their threshold, in the order they got there
    bool drifting = false;
    float driftDist = 0.0f, lastDrift = 0.0f, driftScore = 0.0f, endDriftTime = 0.0f;
    float jumpDist = 0.0f, lastJump = 0.0f, jumpTime = 0.0f;
    host::Vector3 jumpStart;
    bool detectDrift = true, detectJump = true, detectFlips = true;
    std::string driftString, jumpString, flipString;
    float lastFlip = 0.0f;
    std::string stuntString;
    host::Handle<Motor> engine;

    void Awake() override;
    void FixedUpdate() override;

    void DetectDrift();
    void DetectJump();
    void DetectFlips();

    // Appends value rounded to a whole number with thousands separators ("n0": 12,345).
    static void AppendN0(std::string& out, float value);

private:
    void EnsurePool();
    bool Running(const std::string& name) const;
    Stunt* TakeFromPool();

    const host::Time* m_time = nullptr; // the world's clock, found at activation
    std::vector<Stunt> m_pool;
    std::size_t m_poolUsed = 0;
};
