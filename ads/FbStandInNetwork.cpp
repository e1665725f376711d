/*
 * Supplies a client for the network "fb" whose interstitials never load, and picks the client a
 * new reader starts with. An ad needs its owner before LoadAd, which queues the failure on the
 * scheduler of the owner's world, and its handlers before that answer is due. An ad without an
 * owner gives no answer at all.
 */
#include "ads/FbStandInNetwork.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"

namespace ads
{

namespace
{

FbNetworkMaker g_defaultMaker = nullptr; // constant-initialised: safe for registrars of other files

class StandInInterstitial final : public FbInterstitialAd,
                                  public std::enable_shared_from_this<StandInInterstitial>
{
public:
    explicit StandInInterstitial(std::string placementId) : m_placementId(std::move(placementId)) {}

    void Register(host::GameObject& owner) override { m_owner = owner.GetHandle(); }
    void SetHandlers(FbInterstitialHandlers handlers) override { m_handlers = std::move(handlers); }

    void LoadAd() override
    {
        host::GameObject* owner = m_owner.Get();
        if (owner == nullptr || m_disposed)
            return; // nowhere to deliver the answer: a real client would drop it too
        host::World& world = owner->GetWorld();
        // The owner object's handle ties the call to it: destroying the object cancels the answer.
        world.GetScheduler().Invoke(
            [weak = weak_from_this()]
            {
                // The weak pointer lets a dropped ad be freed while its answer is queued; the flag
                // covers a disposed ad that someone still holds.
                if (const auto self = weak.lock(); self && !self->m_disposed && self->m_handlers.failed)
                {
                    const auto failed = self->m_handlers.failed; // the handler may dispose this ad
                    failed(FbStandInNetwork::kLoadError);
                }
            },
            world.GetTime().time, m_owner.Id());
    }

    bool Show() override { return false; }

    void Dispose() override
    {
        m_disposed = true;
        // This destroys the stored functions, which is why LoadAd runs a copy of the failure
        // handler.
        m_handlers = {};
    }

    const std::string& PlacementId() const override { return m_placementId; }

private:
    std::string m_placementId;
    host::Handle<host::GameObject> m_owner;
    FbInterstitialHandlers m_handlers;
    bool m_disposed = false;
};

} // namespace

void FbStandInNetwork::Initialize()
{
    host::LogInfo("fb: stand-in network ready (every load fails)");
}

std::shared_ptr<FbInterstitialAd> FbStandInNetwork::CreateInterstitial(const std::string& placementId)
{
    return std::make_shared<StandInInterstitial>(placementId);
}

std::shared_ptr<FbNetworkClient> MakeDefaultFbNetwork()
{
    if (g_defaultMaker != nullptr)
        return g_defaultMaker();
    return std::make_shared<FbStandInNetwork>();
}

void SetDefaultFbNetworkMaker(FbNetworkMaker maker)
{
    g_defaultMaker = maker;
}

} // namespace ads
