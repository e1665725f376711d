// SuspensionTraction: stretching and aiming the rods.
#include "game/cosmetics/SuspensionTraction.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/Transform.h"

#include <string>

using S = SuspensionTraction;

// One table of member pointers drives the whole component, so a rod is added or changed here and
// not in the loops. Start measures each stretched pair and marks the unusable ones idle, Update
// scales end 1 from that measurement, and LateUpdate then aims the ends at each other. The third
// column is the pair's slot in originalLengthleft and m_idle; each slot may be used by one pair
// only, and -1 means the pair has none.
const std::array<S::Pair, S::kPairs> S::kPairTable = {{
    {&S::susScal_1A, &S::susScal_2A, 0},   {&S::susScale_1B, &S::susScale_2B, 1},
    {&S::susScale_1C, &S::susScale_2C, 2}, {&S::susScale_1D, &S::susScale_2D, 3},
    {&S::susScale_1F, &S::susScale_2F, 4}, {&S::susScale_1G, &S::susScale_2G, 5},
    {&S::susScale_1E, &S::susScale_2E, 6}, {&S::susScale_1Q, &S::susScale_2Q, 7},
    {&S::susScale_1W, &S::susScale_2W, 8}, {&S::susScale_1R, &S::susScale_2R, 9},
    {&S::susScale_1T, &S::susScale_2T, 10}, {&S::susScale_1Y, &S::susScale_2Y, 11},
    {&S::susScale_1V, &S::susScale_2V, -1}, {&S::susScale_1N, &S::susScale_2N, -1},
    {&S::susScale_1M, &S::susScale_2M, -1}, {&S::susScale_1H, &S::susScale_2H, -1},
    {&S::sus_1A_SP, &S::sus_2A_SP, 12},    {&S::sus_1B_SP, &S::sus_2B_SP, 13},
    {&S::sus_1C_SP, &S::sus_2C_SP, 14},    {&S::sus_1D_SP, &S::sus_2D_SP, 15},
    {&S::sus_1E_SP, &S::sus_2E_SP, -1},    {&S::sus_1F_SP, &S::sus_2F_SP, -1},
    {&S::sus_1G_SP, &S::sus_2G_SP, -1},    {&S::sus_1Q_SP, &S::sus_2Q_SP, -1},
}};

namespace
{
constexpr float kMinRestLength = 1e-4f; // (m) shorter mounts coincide: no ratio to stretch by
}

void SuspensionTraction::Start()
{
    int refused = 0;
    for (const Pair& pair : kPairTable)
    {
        if (pair.rest < 0)
            continue;
        const host::GameObject* a = (this->*pair.end1).Get();
        const host::GameObject* b = (this->*pair.end2).Get();
        const std::size_t k = static_cast<std::size_t>(pair.rest);
        // A missing end gives length 0, which falls under the minimum below and so marks the pair
        // idle like coinciding mounts do.
        originalLengthleft[k] = a != nullptr && b != nullptr
                                    ? host::Vector3::Distance(a->GetTransform().Position(), b->GetTransform().Position())
                                    : 0.0f;
        // Update divides by this length, so the flag also keeps near-zero divisors out.
        m_idle[k] = originalLengthleft[k] < kMinRestLength;
        // A car uses the rods it has: a pair with no end at all is simply not there.
        refused += m_idle[k] && (a != nullptr || b != nullptr) ? 1 : 0;
    }
    if (refused > 0)
        host::LogWarning(GetGameObject().Name() + ": " + std::to_string(refused) +
                         " suspension rod(s) with one end missing or a rest length of 0 stay unstretched");
}

void SuspensionTraction::Update()
{
    for (const Pair& pair : kPairTable)
    {
        // The sign must be tested first: -1 cast to size_t would index far outside m_idle.
        if (pair.rest < 0 || m_idle[static_cast<std::size_t>(pair.rest)])
            continue;
        host::GameObject* a = (this->*pair.end1).Get();
        const host::GameObject* b = (this->*pair.end2).Get();
        if (a == nullptr || b == nullptr)
            continue; // an end destroyed since the start
        const float d = host::Vector3::Distance(a->GetTransform().Position(), b->GetTransform().Position());
        // Mounts 0.5 m apart at start and 0.6 m now give a z scale of 1.2. The scale is set
        // outright, not multiplied, so it cannot build up over frames.
        a->GetTransform().SetLocalScale({1.0f, 1.0f, d / originalLengthleft[static_cast<std::size_t>(pair.rest)]});
    }
}

void SuspensionTraction::LateUpdate()
{
    for (const Pair& pair : kPairTable)
    {
        host::GameObject* a = (this->*pair.end1).Get();
        host::GameObject* b = (this->*pair.end2).Get();
        // m_idle is not consulted here: a pair refused for stretching is still aimed if both ends
        // exist.
        if (a == nullptr || b == nullptr)
            continue;
        host::Transform& ta = a->GetTransform();
        host::Transform& tb = b->GetTransform();
        ta.LookAt(tb.Position(), ta.Up());
        tb.LookAt(ta.Position(), tb.Up());
    }
}
