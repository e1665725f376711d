// SimulatedAdNetworks: owner and frame pump of the simulated ad networks.
#include "ads/adapters/SimulatedAdNetworks.h"

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace ads
{

// Builds a fixed set of simulated networks with one shared screen and drives them once a frame.
// Awake settles the settings first, since the networks are built from them; adapters then fetch a
// network by token through Network(). Ensure() and Create() rely on Awake having run by the time
// they return, because callers use the networks at once. A copy takes only the authored values, so
// two objects do not share networks.
SimulatedAdNetworks::SimulatedAdNetworks(const SimulatedAdNetworks& other)
    : host::ComponentOf<SimulatedAdNetworks>(other), settingsFile(other.settingsFile),
      settings(other.settings)
{
}

SimulatedAdNetworks::~SimulatedAdNetworks() = default;

void SimulatedAdNetworks::Awake()
{
    instance = host::Handle<SimulatedAdNetworks>(this);
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // Settings handed over by Create() win, and no file is read.
    if (!settings)
    {
        const std::filesystem::path file =
            settingsFile.empty() ? DefaultSimulatedAdSettingsFile() : settingsFile;
        std::string error;
        settings = LoadSimulatedAdSettings(file, error);
        if (!settings)
        {
            host::LogWarning("simulated ads: settings refused (" + error +
                             "); every network fills every load");
            settings = SimulatedAdSettings::Defaults();
        }
    }
    // The screen comes before the networks because each is given a raw pointer to it.
    m_screen = std::make_unique<SimulatedAdScreen>(GetGameObject());
    for (std::size_t i = 0; i < kSimulatedTokens.size(); ++i)
    {
        // One seed for the run, spread per network so two networks never roll in step.
        const std::uint32_t seed = settings->seed * 2654435761u + static_cast<std::uint32_t>(i) * 40503u;
        // With seed 1 the first network gets 2654435761 and the second 2654476264; larger results
        // wrap at 32 bits.
        m_networks[i] = std::make_unique<SimulatedNetwork>(kSimulatedTokens[i], settings->networks[i], seed);
        m_networks[i]->SetScreen(m_screen.get());
        m_networks[i]->SetTime(&GetWorld().GetTime());
    }
    // These calls need the networks built above and their tokens in kSimulatedTokens, as the
    // result is used without a null test.
    Network("fb")->SetValidatesRewards(true);
    Network("unityad")->SetLoadsItself(AdSlot::Interstitial, "video");
    Network("unityad")->SetLoadsItself(AdSlot::Rewarded, "rewardedVideo");
    Network("irns")->SetLoadsItself(AdSlot::Rewarded, "");
}

void SimulatedAdNetworks::Update()
{
    const host::Time& time = GetWorld().GetTime();
    for (auto& network : m_networks)
        network->Deliver();
    m_screen->Tick(time.unscaledDeltaTime, host::Input()->GetKeyDown(host::KeyCode::Escape));
}

void SimulatedAdNetworks::OnDestroy()
{
    if (instance.Get() == this)
        instance.Reset();
}

SimulatedNetwork* SimulatedAdNetworks::Network(std::string_view token)
{
    const int index = SimulatedTokenIndex(token);
    return index < 0 ? nullptr : m_networks[index].get();
}

SimulatedAdNetworks& SimulatedAdNetworks::Ensure(host::World& world)
{
    if (SimulatedAdNetworks* running = instance.Get())
        return *running;
    return world.CreateObject(kObjectName).AddComponent<SimulatedAdNetworks>();
}

SimulatedAdNetworks& SimulatedAdNetworks::Create(host::World& world, SimulatedAdSettings chosen)
{
    host::GameObject& object = world.CreateObject(kObjectName);
    // Kept inactive so that Awake waits until the settings are in; otherwise it would find none
    // and read the file.
    object.SetActive(false);
    auto& networks = object.AddComponent<SimulatedAdNetworks>();
    networks.settings = std::move(chosen);
    object.SetActive(true);
    return networks;
}

} // namespace ads
