#pragma once
// SimulatedAdNetworks: the five simulated ad networks of this machine ("admob", "fb", "unityad",
// "applovin", "irns") and the screen they draw on, on one object that survives scene loads.
//
// Every frame it hands each network the answers that are due on real time (a paused game still gets
// its ads, and the answers come in the frames after the calls that caused them) and runs the card's
// reward countdown and back key. The settings come from the shipped settings file unless a test
// hands its own; a file that is refused is logged with the reason and the defaults are used.
// Registers in `instance` when it awakes. Owns the networks and the screen. Main thread only.

#include "ads/adapters/SimulatedAdScreen.h"
#include "ads/adapters/SimulatedNetwork.h"
#include "ads/adapters/SimulatedNetworkSettings.h"

#include "host/core/GameObject.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace ads
{

class SimulatedAdNetworks final : public host::ComponentOf<SimulatedAdNetworks>
{
public:
    static inline host::Handle<SimulatedAdNetworks> instance;
    static constexpr const char* kObjectName = "SimulatedAdNetworks";

    SimulatedAdNetworks() = default;
    // A copy keeps the authored values; it builds its own networks when it awakes.
    SimulatedAdNetworks(const SimulatedAdNetworks& other);
    ~SimulatedAdNetworks() override;

    // --- authored
    std::filesystem::path settingsFile;          // empty: the shipped file
    std::optional<SimulatedAdSettings> settings; // when set, used instead of any file

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // nullptr for a token that is not one of the five.
    SimulatedNetwork* Network(std::string_view token);
    SimulatedAdScreen& Screen() { return *m_screen; }
    const SimulatedAdScreen& Screen() const { return *m_screen; }

    // The running networks, or new ones from the shipped settings file.
    static SimulatedAdNetworks& Ensure(host::World& world);
    // New networks with these settings (replaces none: call before anything ensured them).
    static SimulatedAdNetworks& Create(host::World& world, SimulatedAdSettings settings);

private:
    std::unique_ptr<SimulatedNetwork> m_networks[kSimulatedTokens.size()];
    std::unique_ptr<SimulatedAdScreen> m_screen;
};

} // namespace ads
