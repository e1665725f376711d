// ReaderXMLController: the start interstitial of the network "fb", shown once shortly after the local
// copy was read on the phone. Each failed placement hands over to the next, up to the third.
#include "ads/AdLog.h"
#include "ads/AdPlatform.h"
#include "ads/FbNetworkClient.h"
#include "ads/ReaderXMLController.h"
#include "host/core/Log.h"

#include <stdexcept>

void ReaderXMLController::show_startappadd()
{
    // parsing_done makes the same test before scheduling; this one covers direct calls.
    if (!ads::IsAndroid())
        return;
    try
    {
        load_fbadfirst();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}

std::string ReaderXMLController::get_fbid() const
{
    // The flags pick the placement: none set gives FB_InterId, the first alone FB_2InterId, both
    // FB_3InterId. Loading does not clear them, so after two failures a later load goes straight
    // to the third.
    if (!firstIDcheck)
        return FB_InterId;
    if (!secondIDcheck)
        return FB_2InterId;
    return FB_3InterId;
}

void ReaderXMLController::DisposeInterstitial()
{
    if (!interstitialAd)
        return;
    // The member is emptied before Dispose runs, so a nested call finds nothing to do, while the
    // local pointer keeps the ad alive until Dispose returns.
    const std::shared_ptr<ads::FbInterstitialAd> ad = std::move(interstitialAd);
    ad->Dispose();
}

void ReaderXMLController::load_fbadfirst()
{
    try
    {
        // The earlier ad goes first, so the reader holds at most one and gets no late event from
        // the old one.
        DisposeInterstitial();
        if (!fbNetwork)
            throw std::runtime_error("no client for the network fb");
        interstitialAd = fbNetwork->CreateInterstitial(get_fbid());
        if (!interstitialAd)
            throw std::runtime_error("the network fb gave no interstitial");
        interstitialAd->Register(GetGameObject());

        // The network calls back later; the reader or the ad may be gone by then.
        const host::Handle<ReaderXMLController> self(this);
        // Weak, because the ad stores its handlers: a shared pointer captured there would make the
        // ad keep itself alive.
        const std::weak_ptr<ads::FbInterstitialAd> weakAd = interstitialAd;
        ads::FbInterstitialHandlers handlers;
        handlers.loaded = [weakAd]
        {
            host::LogInfo("Interstitial ad fb loaded.");
            // A false result from Show is dropped; only a failed load moves on to the next
            // placement.
            if (const auto ad = weakAd.lock())
                (void)ad->Show();
        };
        handlers.failed = [self](const std::string& error)
        {
            host::LogInfo("Interstitial ad fb failed to load with error: " + error);
            ReaderXMLController* reader = self.Get();
            if (reader == nullptr)
                return;
            if (!reader->firstIDcheck)
            {
                // Set before the reload, because get_fbid reads it. The first failure thus loads
                // the second placement, the second failure the third, and a third failure only
                // disposes the ad.
                reader->firstIDcheck = true;
                reader->load_fbadfirst();
            }
            else if (!reader->secondIDcheck)
            {
                reader->secondIDcheck = true;
                reader->load_fbadfirst();
            }
            else
            {
                reader->DisposeInterstitial();
            }
        };
        handlers.closed = [self]
        {
            host::LogInfo("Interstitial ad did close.");
            if (ReaderXMLController* reader = self.Get())
                reader->DisposeInterstitial();
        };
        interstitialAd->SetHandlers(std::move(handlers));
        interstitialAd->LoadAd();
    }
    catch (...)
    {
        ads::LogCurrentException();
    }
}
