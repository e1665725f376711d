// GrowAndShrink: the pulse.
#include "game/cosmetics/GrowAndShrink.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"

void GrowAndShrink::OnEnable()
{
    // Only the direction is reset; currentRatio stays, so the pulse resumes from the size it had.
    m_growing = true;
}

void GrowAndShrink::Update()
{
    if (!keepGoing)
        return;
    const float bound = m_growing ? growthBound : shrinkBound;
    currentRatio = host::Mathf::MoveTowards(currentRatio, bound, approachSpeed * GetWorld().GetTime().deltaTime);
    GetTransform().SetLocalScale({currentRatio, currentRatio, currentRatio});
    // The exact comparison relies on MoveTowards stopping on the bound itself instead of passing
    // it.
    if (currentRatio == bound)
        m_growing = !m_growing;
}
