// LevelHudPaidCoins: the coins the stunt park's attempt really paid.
#include "scenes/LevelHudPaidCoins.h"

#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/ui/Text.h"

#include <cstdlib>
#include <string>

namespace scenes
{

namespace
{
// Notes the coin balance at the start and, the first time the success panel is current, writes the
// difference into a label on the stunt level.
constexpr int kSuccessPanel = 5;
}

void LevelHudPaidCoins::Start()
{
    m_startBalance = game::ProgressStore::GetInt(game::keys::TotalCoins);
    if (host::Text* text = line.Get())
        text->GetGameObject().SetActive(false);
}

void LevelHudPaidCoins::Update()
{
    const CanvasControl_734* panels = canvas.Get();
    host::Text* text = line.Get();
    if (m_written || panels == nullptr || text == nullptr || panels->m_currentPanel != kSuccessPanel)
        return;
    // Set before the level check, so other levels also stop after one look.
    m_written = true;
    if (LevelManager_734::m_currentLevel != kStuntLevel)
        return;
    const long paid = static_cast<long>(game::ProgressStore::GetInt(game::keys::TotalCoins)) - m_startBalance;
    const host::Text* reward = rewardText.Get();
    // strtol stops at the first non-digit, so "800 Coins" gives 800; a label without a leading
    // number gives 0 and the whole sum counts as pick-ups.
    const long stored = reward != nullptr ? std::strtol(reward->text.c_str(), nullptr, 10) : 0;
    text->text = "Coins paid: " + std::to_string(paid) + " (reward " + std::to_string(stored) +
                 ", pick-ups " + std::to_string(paid - stored) + ")";
    text->GetGameObject().SetActive(true);
}

} // namespace scenes
