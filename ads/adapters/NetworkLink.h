#pragma once
// NetworkLink: an adapter's tie to its simulated network client: found (or started) once when the
// adapter awakes, read through Get() which is empty once the networks object is gone, and detached
// from the slots it listens to when the adapter goes. Main thread only.

#include "ads/adapters/SimulatedAdNetworks.h"

#include <initializer_list>
#include <string_view>

namespace ads
{

class NetworkLink
{
public:
    void Attach(host::World& world, std::string_view token, SimulatedAdListener* listener,
                std::initializer_list<AdSlot> slots)
    {
        SimulatedAdNetworks& networks = SimulatedAdNetworks::Ensure(world);
        m_owner = host::Handle<SimulatedAdNetworks>(&networks);
        m_network = networks.Network(token);
        if (m_network != nullptr)
            for (const AdSlot slot : slots)
                m_network->SetListener(slot, listener);
    }
    void Detach(const SimulatedAdListener* listener)
    {
        if (SimulatedNetwork* network = Get())
            for (std::size_t i = 0; i < kAdSlotCount; ++i)
                if (network->Listener(static_cast<AdSlot>(i)) == listener)
                    network->SetListener(static_cast<AdSlot>(i), nullptr);
    }
    SimulatedNetwork* Get() const { return m_owner.Get() != nullptr ? m_network : nullptr; }

private:
    host::Handle<SimulatedAdNetworks> m_owner;
    SimulatedNetwork* m_network = nullptr;
};

} // namespace ads
