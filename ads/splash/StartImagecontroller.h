#pragma once
// StartImagecontroller: the first scene's controller, on the object tagged "Player": the privacy
// consent panel on the very first launch, then the timed splash (publisher picture, then game
// picture) that ends by loading build index 1, the main menu.
//
// With consent stored ("GDPRConsentAd" = 1) the splash starts at once and the menu loads 19 s later
// (5 + 4 + 10 s of game time); on a first launch nothing moves until the agree button, and the menu
// loads 20 s after it (6 + 4 + 10 s). Entering the first scene again in the same run goes straight on
// to the menu. The privacy button opens the publisher's privacy page, a build setting. The reader
// calls On_NativeBanRun once the online configuration is complete. Does not own the scene objects it
// is given. Main thread only.

#include "ads/NativeBanRunner.h"
#include "host/core/Component.h"
#include "host/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace host
{
class Texture;
}

class StartImagecontroller : public host::ComponentOf<StartImagecontroller>, public ads::NativeBanRunner
{
public:
    static constexpr const char* kConsentKey = "GDPRConsentAd";
    static constexpr int kNextBuildIndex = 1;
    static constexpr float kFirstFadeAfterConsent = 6.0f; // (s) game time, agree button to fade-in
    static constexpr float kFirstFadeConsented = 5.0f;    // (s) game time, scene start to fade-in
    static constexpr float kGameImageAfter = 4.0f;        // (s) after the publisher picture fades
    static constexpr float kMenuAfter = 10.0f;            // (s) after the game picture appears

    // Times the first scene was entered in this process.
    static inline int firstcount = 0;

    host::Handle<host::GameObject> startimage; // the splash picture, with an Image and a SplashFade
    host::Handle<host::GameObject> AddLoder;   // the loading indicator shown with the splash
    host::Handle<host::GameObject> PrivacyObj; // the consent panel
    host::Handle<host::GameObject> NativeBan;  // shown once the online configuration is complete
    std::shared_ptr<host::Texture> GameImg;    // the game picture of the splash's second half
    std::string privacyPolicyAddress;          // the publisher's privacy page

    void Start() override;

    void On_AgreeButton();
    void On_PrivacyButton();
    void On_NativeBanRun() override;

    void companyimagefadein();
    void load_gameimage();
    void gameimagefadein();

private:
    void StartSplash(float firstFadeDelay);
    void Fire(std::string_view trigger);
};
