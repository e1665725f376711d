// MainMenuScript_734: the exit dialog, the exit ad, quitting and the outside links.
#include "menu/MainMenuScript_734.h"

#include "ads/ReaderXMLController.h"
#include "game/AdsBridge.h"
#include "game/GameAnalytics.h"

#include "host/core/Log.h"
#include "host/platform/AppServices.h"
#include "host/platform/PhoneBridge.h"
#include "host/platform/Services.h"

#include <string>

namespace
{
void QuitApp(const MainMenuScript_734& menu)
{
    if (host::AppServices* app = host::Platform().app)
        app->Quit();
    else
        host::LogWarning(menu.Describe() + ": no app services to quit with");
}

void Open(const MainMenuScript_734& menu, const std::string& url, std::string_view what)
{
    host::AppServices* app = host::Platform().app;
    if (url.empty() || app == nullptr)
    {
        host::LogWarning(menu.Describe() + ": the " + std::string(what) + " link is not set up");
        return;
    }
    if (!app->OpenLink(url))
        host::LogWarning(menu.Describe() + ": the " + std::string(what) + " link did not open");
}
} // namespace

void MainMenuScript_734::ExitBtn()
{
    PlayClick();
    if (m_currentPanel == 1)
        ChangeToSpecific(0);
    game::SendEvent("Main_MenuExit");
}

void MainMenuScript_734::ExitYesBtn()
{
    PlayClick();
    game::SendEvent("Exityes");
    QuitApp(*this);
}

void MainMenuScript_734::ExitNoBtn()
{
    PlayClick();
    ChangeToSpecific(1);
    game::SendEvent("ExitNo");
}

void MainMenuScript_734::quitadd()
{
    game::AdsBridge::on_exit_AD();
}

void MainMenuScript_734::Quit()
{
    // On a phone the quit helper plugin closes the activity; the bridge records the two calls it takes.
    if (host::PhoneBridge* phone = host::Platform().phone)
    {
        phone->Call(kQuitHelperClass, "Instance");
        phone->Call(kQuitHelperClass, "AN_Exit");
    }
    // This host has no Java behind the bridge, so the app closes itself as well (a second request on a
    // phone build is harmless: quitting only raises the flag the main loop reads).
    QuitApp(*this);
}

void MainMenuScript_734::RateUsButton()
{
    if (ReaderXMLController* reader = ReaderXMLController::instance.Get())
        reader->rateus_Link();
    game::SendEvent("MainMenuRateUS");
}

void MainMenuScript_734::MoreAppsButton()
{
    Open(*this, links.moreAppsUrl, "more-apps");
    game::SendEvent("MainMenuMoreApps");
}

void MainMenuScript_734::privacy()
{
    Open(*this, links.privacyPolicyUrl, "privacy-policy");
}
