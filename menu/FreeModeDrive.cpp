// FreeModeDrive: the drive button of the free-mode garage.
#include "menu/FreeModeDrive.h"

#include "menu/MainMenuScript_734.h"

#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/ui/Button.h"

void FreeModeDrive::Offer()
{
    const MainMenuScript_734* controller = menu.Get();
    m_offered = controller != nullptr && controller->m_currentPanel == kGaragePanel;
    Update();
}

void FreeModeDrive::Drive()
{
    MainMenuScript_734* controller = menu.Get();
    if (!m_offered || controller == nullptr || !controller->IsCarOwned(controller->m_currentCar))
        return;
    m_offered = false; // one level load per offer
    game::ProgressStore::SetInt(game::keys::CarSelected, controller->m_currentCar);
    controller->MissionSelection(level);
}

void FreeModeDrive::Update()
{
    const MainMenuScript_734* controller = menu.Get();
    // Leaving the garage withdraws the offer: the next visit comes from Play or another mode.
    if (controller == nullptr || controller->m_currentPanel != kGaragePanel)
        m_offered = false;
    host::GameObject* button = driveButton.Get();
    if (button == nullptr)
        return;
    button->SetActive(m_offered);
    if (host::Button* press = button->GetComponent<host::Button>())
        press->interactable = m_offered && controller->IsCarOwned(controller->m_currentCar);
}
