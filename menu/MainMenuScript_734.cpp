// MainMenuScript_734: start, the coin line, panels, overlay, settings and the back buttons.
#include "menu/MainMenuScript_734.h"

#include "game/AdsBridge.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/audio/AudioSettings.h"
#include "host/audio/AudioSource.h"
#include "host/core/Log.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"

#include <string>

void MainMenuScript_734::Start()
{
    ChangeToSpecific(1);
    // A stored 0 means the slider was never moved (an absent float reads 0 too): full volume. Setting
    // the slider from code does not tell its listeners, so restoring never writes "Volume" back.
    const float stored = game::ProgressStore::GetFloat(game::keys::Volume);
    const float volume = stored == 0.0f ? 1.0f : stored;
    host::AudioSettings::SetMasterVolume(volume);
    if (host::Slider* slider = m_VolumeSlider.Get())
        slider->SetValue(volume);
}

void MainMenuScript_734::Update()
{
    if (host::Text* coins = m_Coins.Get())
        coins->text = std::to_string(game::ProgressStore::GetInt(game::keys::TotalCoins));
}

void MainMenuScript_734::SetPanelShown(int number, bool shown)
{
    if (number < 0 || static_cast<std::size_t>(number) >= m_Panels.size())
        return;
    if (host::GameObject* panel = m_Panels[static_cast<std::size_t>(number)].Get())
        panel->SetActive(shown);
}

void MainMenuScript_734::ChangeToSpecific(int Number)
{
    if (Number < 0 || static_cast<std::size_t>(Number) >= m_Panels.size())
    {
        host::LogWarning(Describe() + ": there is no menu panel " + std::to_string(Number));
        return;
    }
    SetPanelShown(m_currentPanel, false);
    m_currentPanel = Number;
    SetPanelShown(Number, true);
}

void MainMenuScript_734::PlayClick()
{
    if (host::AudioSource* click = m_CLick.Get(); click != nullptr && click->IsActiveAndEnabled())
        click->Play();
}

void MainMenuScript_734::ShowOverlay()
{
    if (host::GameObject* overlay = Quality_loading.Get())
        overlay->SetActive(true);
    StartRoutine(HideOverlayLater());
}

host::Routine MainMenuScript_734::HideOverlayLater()
{
    co_await host::WaitRealtime(kOverlaySeconds);
    if (host::GameObject* overlay = Quality_loading.Get())
        overlay->SetActive(false);
}

void MainMenuScript_734::MainStartBtn()
{
    ShowOverlay();
    PlayClick();
    ChangeToSpecific(5);
    ActivateCar();
    game::AdsBridge::on_levelselection();
}

void MainMenuScript_734::SettingButton()
{
    PlayClick();
    ChangeToSpecific(6);
}

void MainMenuScript_734::OnVolumeChange()
{
    const host::Slider* slider = m_VolumeSlider.Get();
    if (slider == nullptr)
        return;
    const float volume = slider->Value();
    host::AudioSettings::SetMasterVolume(volume);
    game::ProgressStore::SetFloat(game::keys::Volume, volume);
}

// --- back buttons: each flashes the overlay and clicks, and moves only from the panel it belongs to.

void MainMenuScript_734::Back(int onlyFrom, int goTo)
{
    ShowOverlay();
    PlayClick();
    if (m_currentPanel == onlyFrom)
        ChangeToSpecific(goTo);
}

void MainMenuScript_734::levelEasy_back()
{
    Back(7, 8);
}
void MainMenuScript_734::levelHArd_back()
{
    Back(3, 8);
}
void MainMenuScript_734::levelImpossible_back()
{
    Back(4, 8);
}
void MainMenuScript_734::Env_back()
{
    Back(8, 2);
}
void MainMenuScript_734::Mod_back()
{
    Back(2, 5);
}
void MainMenuScript_734::Player_back()
{
    Back(5, 1);
}

void MainMenuScript_734::BackBtn1()
{
    PlayClick();
    // The garage and the impossible tier both lead back to the mode selection; every other panel goes
    // to the panel numbered one below (from the exit dialog there is none, and nothing changes).
    ChangeToSpecific(m_currentPanel == 5 || m_currentPanel == 4 ? 2 : m_currentPanel - 1);
}
