// Detection: fail zones, the finish and coins.
#include "game/Detection.h"

#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"
#include "game/LevelTriggerRules.h"

#include "host/core/GameObject.h"
#include "host/core/Scene.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "vehicle/VehicleStandardInput.h"

#include <string>

namespace
{
namespace rules = game::triggers;

// Sorts a contact by the volume's own name and tag, then passes it to the session controller or to
// the car's input. This helper answers false when the controller or its canvas is missing, so a
// fail zone still reacts then.
bool QuietPanelShown(const LevelManager_734* session)
{
    const CanvasControl_734* canvas = session ? session->m_canCon.Get() : nullptr;
    return canvas != nullptr && canvas->m_currentPanel == rules::kQuietPanel;
}

std::string ActiveSceneName(const host::World& world)
{
    const host::Scene* scene = world.ActiveScene();
    return scene ? scene->name : std::string();
}
} // namespace

void Detection::OnTriggerEnter(host::Collider& other)
{
    // The layer is read from the root, so a child collider on another layer still counts as the
    // car; CheckPointDetect tests the touching object instead.
    host::GameObject* root = other.GetGameObject().Root();
    if (root == nullptr || root->Layer() != rules::kPlayerCarLayer)
        return;
    LevelManager_734* session = LevelManager_734::Instance();
    host::GameObject& self = GetGameObject();

    if (self.Name() == rules::kFailName && !GameFailed && !QuietPanelShown(session))
    {
        const std::string scene = ActiveSceneName(GetWorld());
        if (scene == rules::kEndingScene)
        {
            // Raised before the report, so the car's other colliders find it set and do not report
            // again.
            GameFailed = true;
            if (session != nullptr)
                session->GameEnded();
        }
        else if (scene == rules::kResetScene)
        {
            // The flag stays down: the same zone puts the car back on every later contact too.
            if (auto* input = root->GetComponent<Kestrel::VehicleStandardInput>())
                input->m_doReset = true;
        }
    }
    if (self.Name() == rules::kFinishName && !GameCompleted)
    {
        GameCompleted = true;
        if (session != nullptr)
            session->GameCompleted();
    }
    // A finish that also carries the coin tag has GameCompleted set by now and is not counted as a
    // coin.
    if (self.CompareTag(rules::kCoinTag) && !GameCompleted)
    {
        if (session != nullptr)
            session->CoinsAdder();
        self.SetActive(false);
    }
}
