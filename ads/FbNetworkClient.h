#pragma once
// FbNetworkClient: what the ad layer needs of the client library of the network "fb" for the start
// interstitial: initialisation and interstitials for a placement.
//
// The game fills this with the simulated "fb" network (ads/adapters/SimulatedFbClient.h), registered
// as the default client of every reader by the dispatcher's template; where that is not linked in
// (the publisher's tool, the reader's own tests) FbStandInNetwork answers every load with "failed to
// load". Implementations
// deliver their events later, on the main thread, never from inside LoadAd, so a handler may dispose the very
// ad that called it. Main thread only.

#include <functional>
#include <memory>
#include <string>

namespace host
{
class GameObject;
}

namespace ads
{

struct FbInterstitialHandlers
{
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> closed;
    std::function<void()> impression;
    std::function<void()> clicked;
};

// One interstitial of the network "fb" for one placement.
class FbInterstitialAd
{
public:
    virtual ~FbInterstitialAd() = default;

    // Ties the ad's event delivery to an object: events stop when that object is destroyed.
    virtual void Register(host::GameObject& owner) = 0;
    virtual void SetHandlers(FbInterstitialHandlers handlers) = 0;
    virtual void LoadAd() = 0;
    // Shows a loaded ad; false when there is nothing loaded to show.
    virtual bool Show() = 0;
    // Drops the ad and its handlers; no event arrives afterwards.
    virtual void Dispose() = 0;

    virtual const std::string& PlacementId() const = 0;
};

class FbNetworkClient
{
public:
    virtual ~FbNetworkClient() = default;

    // Starts the client library; may throw, as the phone library does (the caller logs it).
    virtual void Initialize() = 0;
    virtual std::shared_ptr<FbInterstitialAd> CreateInterstitial(const std::string& placementId) = 0;
};

using FbNetworkMaker = std::shared_ptr<FbNetworkClient> (*)();
// The client a new reader starts with: the registered maker's, else the stand-in.
std::shared_ptr<FbNetworkClient> MakeDefaultFbNetwork();
void SetDefaultFbNetworkMaker(FbNetworkMaker maker);

} // namespace ads
