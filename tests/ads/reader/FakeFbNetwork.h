/*
 * Plays an ad network for the reader's tests. A test fills the script and hands the object to the
 * reader, which asks it for ads; the counters and the placement list then show what was asked.
 * Each ad must be registered with a game object before LoadAd, and Show succeeds only after a load
 * was answered with Load. An ad holds a plain reference to its network, so the network must
 * outlive it.
 */
#pragma once
// FakeFbNetwork: a network "fb" whose interstitials answer from a script (load or fail, in order),
// one frame after LoadAd as a real client would, and record every placement asked for.

#include "ads/FbNetworkClient.h"
#include "host/core/GameObject.h"
#include "host/core/World.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace reader_test
{

enum class FbAnswer
{
    Load,
    Fail,
};

class FakeFbNetwork final : public ads::FbNetworkClient
{
public:
    std::deque<FbAnswer> script;         // answers to successive loads; Fail once it runs out
    std::vector<std::string> placements; // every placement an interstitial was made for
    int initialized = 0;
    int shown = 0;
    bool throwOnInitialize = false;
    // Weak, so that the fake never keeps an ad alive after its user has let go of it.
    std::weak_ptr<ads::FbInterstitialAd> lastAd;

    void Initialize() override
    {
        // Counted before the throw, so a refused start still shows up as one call.
        ++initialized;
        if (throwOnInitialize)
            throw std::runtime_error("fb sdk refused to start");
    }

    std::shared_ptr<ads::FbInterstitialAd> CreateInterstitial(const std::string& placementId) override
    {
        placements.push_back(placementId);
        auto ad = std::make_shared<Ad>(*this, placementId);
        lastAd = ad;
        return ad;
    }

    // Closes the ad on show, as the player would.
    void CloseLastAd()
    {
        if (auto ad = std::static_pointer_cast<Ad>(lastAd.lock()); ad && ad->handlers.closed)
        {
            // A copy is called because the handler may dispose the ad, and Dispose clears the
            // handlers, which would destroy the function while it runs.
            const auto closed = ad->handlers.closed;
            closed();
        }
    }

    bool LastAdDisposed() const
    {
        // An ad that no longer exists counts as disposed.
        const auto ad = std::static_pointer_cast<Ad>(lastAd.lock());
        return !ad || ad->disposed;
    }

private:
    struct Ad final : ads::FbInterstitialAd, std::enable_shared_from_this<Ad>
    {
        Ad(FakeFbNetwork& network, std::string placement) : network(network), placement(std::move(placement))
        {
        }

        void Register(host::GameObject& owner) override { this->owner = owner.GetHandle(); }
        void SetHandlers(ads::FbInterstitialHandlers h) override { handlers = std::move(h); }
        void LoadAd() override
        {
            host::GameObject* object = owner.Get();
            // Reached when Register was not called or the owning object is gone.
            if (object == nullptr)
                throw std::runtime_error("interstitial not registered");
            // The answer is taken now and not in the callback, so successive loads use up the
            // script in the order they were asked for.
            FbAnswer answer = FbAnswer::Fail;
            if (!network.script.empty())
            {
                answer = network.script.front();
                network.script.pop_front();
            }
            host::World& world = object->GetWorld();
            // The callback holds the ad by shared pointer, so an ad released meanwhile still
            // exists when it runs, and the disposed flag then keeps it silent.
            world.GetScheduler().Invoke(
                [self = shared_from_this(), answer]
                {
                    if (self->disposed)
                        return;
                    if (answer == FbAnswer::Load && self->handlers.loaded)
                    {
                        self->loaded = true;
                        const auto loadedHandler = self->handlers.loaded;
                        loadedHandler();
                    }
                    else if (answer == FbAnswer::Fail && self->handlers.failed)
                    {
                        const auto failedHandler = self->handlers.failed;
                        failedHandler("no fill for " + self->placement);
                    }
                },
                world.GetTime().time, owner.Id());
        }
        bool Show() override
        {
            // Only a successful show is counted, so a refused one leaves the counter as it was.
            if (!loaded || disposed)
                return false;
            ++network.shown;
            return true;
        }
        void Dispose() override
        {
            disposed = true;
            handlers = {};
        }
        const std::string& PlacementId() const override { return placement; }

        FakeFbNetwork& network;
        std::string placement;
        host::Handle<host::GameObject> owner;
        ads::FbInterstitialHandlers handlers;
        bool loaded = false;
        bool disposed = false;
    };
};

} // namespace reader_test
