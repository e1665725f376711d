/*
 * Runs the first scene as a chain of timed steps. Start or the agree button enters StartSplash,
 * and from there each step fires a fade and uses Invoke to schedule the next: companyimagefadein,
 * load_gameimage, then gameimagefadein, which loads the menu. The static firstcount outlives the
 * scene, so a second visit skips the whole chain.
 */
#include "ads/splash/StartImagecontroller.h"

#include "ads/AdLog.h"
#include "ads/splash/SplashFade.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/AppServices.h"
#include "host/platform/KeyValueStore.h"
#include "host/platform/Services.h"
#include "host/ui/Image.h"

namespace
{
void SetShown(const host::Handle<host::GameObject>& object, bool shown)
{
    if (host::GameObject* o = object.Get())
        o->SetActive(shown);
}
} // namespace

void StartImagecontroller::Start()
{
    if (firstcount != 0)
    {
        // Back in the first scene later in the run: the splash has been seen.
        (void)GetWorld().LoadScene(kNextBuildIndex);
        return;
    }
    firstcount = 1;
    const host::KeyValueStore* store = host::Platform().store;
    // A missing store counts as no consent, as does any stored value other than 1.
    if (store != nullptr && store->GetInt(kConsentKey, 0) == 1)
        StartSplash(kFirstFadeConsented);
    // Otherwise the consent panel stays as the scene shows it, waiting for the agree button.
}

void StartImagecontroller::On_AgreeButton()
{
    if (host::KeyValueStore* store = host::Platform().store)
        store->SetInt(kConsentKey, 1);
    // Runs even without a store; the consent then lasts for this visit but is not saved.
    StartSplash(kFirstFadeAfterConsent);
}

void StartImagecontroller::On_PrivacyButton()
{
    host::AppServices* app = host::Platform().app;
    if (app == nullptr || privacyPolicyAddress.empty())
    {
        host::LogWarning("no privacy page to open");
        return;
    }
    (void)app->OpenLink(privacyPolicyAddress); // a refusal is logged by the app services
}

void StartImagecontroller::On_NativeBanRun()
{
    SetShown(NativeBan, true);
}

void StartImagecontroller::StartSplash(float firstFadeDelay)
{
    SetShown(PrivacyObj, false);
    // Shown before the first trigger is fired, so the picture is already active when its fade
    // begins.
    SetShown(startimage, true);
    SetShown(AddLoder, true);
    Fire(SplashFade::kFadeOut);
    Invoke([this] { companyimagefadein(); }, firstFadeDelay);
}

void StartImagecontroller::companyimagefadein()
{
    Fire(SplashFade::kFadeIn);
    // The wait exceeds SplashFade's default one-second fade, so at normal time scale the picture
    // is dark before load_gameimage swaps the sprite.
    Invoke([this] { load_gameimage(); }, kGameImageAfter);
}

void StartImagecontroller::load_gameimage()
{
    if (host::GameObject* picture = startimage.Get())
        if (host::Image* image = picture->GetComponent<host::Image>())
            image->sprite = GameImg;
    Fire(SplashFade::kFadeOut);
    Invoke([this] { gameimagefadein(); }, kMenuAfter);
}

void StartImagecontroller::gameimagefadein()
{
    Fire(SplashFade::kFadeIn);
    (void)GetWorld().LoadScene(kNextBuildIndex);
}

void StartImagecontroller::Fire(std::string_view trigger)
{
    // A missing picture or fade component only skips the effect; the timed steps still run through
    // to the menu.
    if (host::GameObject* picture = startimage.Get())
        if (SplashFade* fade = picture->GetComponent<SplashFade>())
            fade->SetTrigger(trigger);
}
