// SimulatedFbClient: the start interstitial of the network "fb" on its simulated network.
#include "ads/adapters/SimulatedFbClient.h"

#include "ads/adapters/SimulatedAdNetworks.h"

#include "host/core/Log.h"
#include "host/core/World.h"

namespace ads
{

namespace
{

// Connects one interstitial of the reader to the start-interstitial slot of the network "fb".
// Register has to come first, since loading and showing do nothing until it has found the network.
// LoadAd makes this object the slot's listener, and the network's later answers then arrive in
// OnAdEvent, which passes them to the handlers. Being the listener also stands for owning the
// slot: Show and Dispose touch it only while that holds, so an older interstitial cannot disturb a
// newer one.
class StartInterstitial final : public FbInterstitialAd, private SimulatedAdListener
{
public:
    explicit StartInterstitial(std::string placementId) : m_placementId(std::move(placementId)) {}
    ~StartInterstitial() override { Dispose(); }

    void Register(host::GameObject& owner) override
    {
        SimulatedAdNetworks& networks = SimulatedAdNetworks::Ensure(owner.GetWorld());
        m_owner = host::Handle<SimulatedAdNetworks>(&networks);
        m_network = networks.Network("fb");
    }
    void SetHandlers(FbInterstitialHandlers handlers) override { m_handlers = std::move(handlers); }

    void LoadAd() override
    {
        if (SimulatedNetwork* network = Network(); network != nullptr && !m_disposed)
        {
            // The listener is set before the load, which takes the slot from any earlier
            // interstitial. Once disposed, an ad never gets here again.
            network->SetListener(AdSlot::StartInterstitial, this);
            network->Load(AdSlot::StartInterstitial, m_placementId);
        }
    }

    bool Show() override
    {
        SimulatedNetwork* network = Network();
        return network != nullptr && network->Listener(AdSlot::StartInterstitial) == this &&
               network->Show(AdSlot::StartInterstitial);
    }

    // Runs from the destructor too, so the network is not left with a pointer to a dead listener.
    // A second call finds another listener or none and leaves the slot alone.
    void Dispose() override
    {
        m_disposed = true;
        m_handlers = {};
        if (SimulatedNetwork* network = Network();
            network != nullptr && network->Listener(AdSlot::StartInterstitial) == this)
        {
            network->Dispose(AdSlot::StartInterstitial);
            network->SetListener(AdSlot::StartInterstitial, nullptr);
        }
    }

    const std::string& PlacementId() const override { return m_placementId; }

private:
    // m_network is a plain pointer into the networks object, so it is handed out only while the
    // handle to that object still resolves.
    SimulatedNetwork* Network() const { return m_owner.Get() != nullptr ? m_network : nullptr; }

    void OnAdEvent(AdSlot, AdEvent event, std::string_view message) override
    {
        // A copy: the handler may dispose this very ad.
        const FbInterstitialHandlers handlers = m_handlers;
        switch (event)
        {
        case AdEvent::Loaded:
            if (handlers.loaded)
                handlers.loaded();
            break;
        case AdEvent::Failed:
            if (handlers.failed)
                handlers.failed(std::string(message));
            break;
        case AdEvent::Impression:
            if (handlers.impression)
                handlers.impression();
            break;
        case AdEvent::Closed:
            if (handlers.closed)
                handlers.closed();
            break;
        // Events without a handler here, such as Opened, end without effect.
        default:
            break;
        }
    }

    std::string m_placementId;
    host::Handle<SimulatedAdNetworks> m_owner;
    SimulatedNetwork* m_network = nullptr;
    FbInterstitialHandlers m_handlers;
    bool m_disposed = false;
};

} // namespace

std::shared_ptr<FbNetworkClient> MakeSimulatedFbClient()
{
    return std::make_shared<SimulatedFbClient>();
}

// Only logs; the network itself is looked up later, in Register, from the owner's world.
void SimulatedFbClient::Initialize()
{
    host::LogInfo("fb: simulated network ready");
}

std::shared_ptr<FbInterstitialAd> SimulatedFbClient::CreateInterstitial(const std::string& placementId)
{
    return std::make_shared<StartInterstitial>(placementId);
}

} // namespace ads
