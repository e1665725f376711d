// ReaderXMLController: the stage chain and the fetch of the online copies.
#include "ads/AdDocument.h"
#include "ads/AdLog.h"
#include "ads/AdOrigin.h"
#include "ads/AdPlatform.h"
#include "ads/NativeBanRunner.h"
#include "ads/ReaderXMLController.h"
#include "ads/StringCipher.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/platform/NetworkReachability.h"
#include "host/platform/Services.h"
#include "host/platform/WebAwait.h"
#include "host/platform/WebClient.h"

#include <stdexcept>

namespace
{
constexpr float kStartInterstitialDelay = 1.5f; // (s) game time after the local copy
constexpr float kIconCacheDelay = 1.0f;         // (s) game time after the game copy
constexpr float kFullscreenCacheDelay = 3.0f;   // (s) game time after the game copy
} // namespace

bool ReaderXMLController::isNetConnected() const
{
    const host::NetworkReachability* reachability = host::Platform().reachability;
    if (reachability == nullptr)
        return false;
    const host::Reachability current = reachability->Current();
    return current == host::Reachability::ViaCarrierDataNetwork ||
           current == host::Reachability::ViaLocalAreaNetwork;
}

void ReaderXMLController::parsing_done()
{
    try
    {
        const bool reachable = isNetConnected();
        if (reachable && type_xml == XMLType::local)
        {
            if (ads::IsAndroid())
                Invoke([this] { show_startappadd(); }, kStartInterstitialDelay);
            type_xml = XMLType::Acount;
            host::LogInfo(kLocalComplete);
            StartRoutine(FetchCopy(accountAddressOverride.empty() ? Account_UR : accountAddressOverride));
        }
        else if (reachable && type_xml == XMLType::Acount)
        {
            type_xml = XMLType::Global;
            host::LogInfo(kAccountComplete);
            StartRoutine(FetchCopy(gameAddressOverride.empty() ? Game_UR : gameAddressOverride));
        }
        else if (!reachable && type_xml == XMLType::local)
        {
            // Offline start: the shipped copy alone configures the ads for this run.
            is_ParsingDone = false;
            CreateDispatcherOnce();
        }
        else if (reachable && type_xml == XMLType::Global)
        {
            is_ParsingDone = true;
            RunNativeBanner();
            CreateDispatcherOnce();
            Invoke([this] { save_Adicon(); }, kIconCacheDelay);
            Invoke([this] { save_FullInterstAd(); }, kFullscreenCacheDelay);
            host::LogInfo(kGlobalComplete);
        }
        else
        {
            // The network went away in the middle of the chain: keep what was read, stop here.
            is_ParsingDone = false;
        }
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

host::Routine ReaderXMLController::FetchCopy(std::string address)
{
    xmlpath = address;
    if (address.empty())
    {
        host::LogWarning(kPathIsNull);
        co_return;
    }
    host::WebClient* web = host::Platform().web;
    if (web == nullptr)
    {
        host::LogWarning(kFileNotFound);
        co_return;
    }
    // The web client bounds the wait (connect and total timeouts) and the size (no copy is read past
    // what a document may hold), and checks certificates; the game loop runs on while it is in flight.
    // A development origin (the publisher's local server) takes the place of the document's host.
    const std::shared_ptr<host::WebRequest> request = web->Get(ads::WithAdOrigin(address), ads::kMaxCipherTextBytes);
    co_await host::Await(request);
    if (!request->Succeeded())
    {
        // The web client has logged the address and the reason already.
        host::LogWarning(kFileNotFound);
        co_return;
    }
    try
    {
        (void)Parsing_Xml(EncryptStringSample::StringCipher::Decrypt(request->Text(), documentPassPhrase));
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::CreateDispatcherOnce()
{
    if (is_Available_adscallerobj)
        return;
    is_Available_adscallerobj = true;
    start_adscallerobj();
}

void ReaderXMLController::start_adscallerobj()
{
    try
    {
        host::GameObject* adsCaller = AdsCaller.Get();
        if (adsCaller == nullptr)
            throw std::runtime_error("the AdsCaller template is not assigned");
        GetWorld().Instantiate(*adsCaller);
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

void ReaderXMLController::RunNativeBanner()
{
    // The splash may be long gone (the first scene was unloaded): then there is nothing to show.
    try
    {
        host::GameObject* player = GetWorld().FindWithTag("Player");
        if (player == nullptr)
            return;
        if (ads::NativeBanRunner* splash = player->GetComponent<ads::NativeBanRunner>())
            splash->On_NativeBanRun();
    }
    catch (...)
    {
        // Ignored on purpose: the banner panel is a nicety, the chain must finish.
    }
}
