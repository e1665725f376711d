#pragma once
// SimulatedNetwork: the client library of one ad network, simulated here because no network library
// runs on this machine. It keeps one ad per slot (interstitial, rewarded video, banner, rectangle,
// the reader's start interstitial), decides at each load from its seeded random source whether the
// load fills, and answers after the network's load time, never inside the call and always on a later
// frame. Full-screen ads open the card of the SimulatedAdScreen; banners and rectangles are strips of
// that screen. A slot's events go to the one listener set for it.
//
// Owned by SimulatedAdNetworks, which delivers due answers every frame (real time, so a paused game
// still gets its ads). The screen and listeners are borrowed and must outlive their use here.
// Loads and tests allocate nothing once the answer queue has grown to its working size.
// Main thread only.

#include "ads/adapters/SimulatedNetworkSettings.h"

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace host
{
struct Time;
}

namespace ads
{

class SimulatedAdScreen;

enum class AdSlot : std::uint8_t
{
    Interstitial,
    Rewarded,
    Banner,
    Rectangle,
    StartInterstitial,
};
inline constexpr std::size_t kAdSlotCount = 5;

enum class AdEvent : std::uint8_t
{
    Loaded,
    Failed, // message: the failure text of the settings ("code 3: No fill")
    Opened, // a full-screen ad came on screen
    Impression,
    RewardValidated, // the network's server confirmed the reward (network "fb" only)
    Rewarded,        // the rewarded video ran to its end
    Skipped,         // a rewarded video closed before its end
    Closed,
};

class SimulatedAdListener
{
public:
    virtual void OnAdEvent(AdSlot slot, AdEvent event, std::string_view message) = 0;

protected:
    ~SimulatedAdListener() = default;
};

class SimulatedNetwork
{
public:
    SimulatedNetwork(std::string_view token, SimulatedNetworkSettings settings, std::uint32_t seed);

    const std::string& Token() const { return m_token; }
    void SetScreen(SimulatedAdScreen* screen) { m_screen = screen; }
    void SetListener(AdSlot slot, SimulatedAdListener* listener) { SlotOf(slot).listener = listener; }
    SimulatedAdListener* Listener(AdSlot slot) const { return SlotOf(slot).listener; }
    // Server confirmation before the reward (network "fb").
    void SetValidatesRewards(bool validates) { m_validatesRewards = validates; }
    // The network loads this slot itself for placement, when initialised and again after each show
    // or failure ("unityad" both of its placements, "irns" its rewarded videos).
    void SetLoadsItself(AdSlot slot, std::string_view placement);

    // What the library was started with (an SDK key, a game identifier); never logged.
    void Initialize(std::string_view key);
    bool Initialized() const { return m_initialized; }
    const std::string& Key() const { return m_key; }

    // Starts a load of slot for placement; an ad already there (or an answer in flight) is dropped.
    void Load(AdSlot slot, std::string_view placement);
    bool IsReady(AdSlot slot) const { return SlotOf(slot).state == State::Ready; }
    bool IsLoading(AdSlot slot) const { return SlotOf(slot).state == State::Loading; }
    const std::string& Placement(AdSlot slot) const { return SlotOf(slot).placement; }
    // Full-screen slots: opens the card with the ready ad, which is used up (the slot is empty and
    // may load the next one while the card shows). False when none is ready or the screen already
    // shows a card (a second ad never stacks on the first).
    bool Show(AdSlot slot);
    // Banner slots: shows or hides the loaded strip.
    void Display(AdSlot slot, bool visible);
    bool Displayed(AdSlot slot) const { return SlotOf(slot).displayed; }
    // Drops the slot's ad: no answer of it arrives any more, its strip goes away.
    void Dispose(AdSlot slot);

    // Number of loads started on slot, for tests and the benchmark.
    int LoadCount(AdSlot slot) const { return SlotOf(slot).loads; }

    // --- called by the owner and the screen
    void Deliver();
    void CardRewardEarned(AdSlot slot, std::uint32_t serial);
    void CardClosed(AdSlot slot, std::uint32_t serial, bool rewardEarned);
    // The clocks answers are timed on (the world's); without one every answer is due at once.
    void SetTime(const host::Time* time) { m_time = time; }

private:
    enum class State : std::uint8_t
    {
        Empty,
        Loading,
        Ready,
    };
    struct Slot
    {
        State state = State::Empty;
        std::uint32_t generation = 0;
        std::string placement;
        SimulatedAdListener* listener = nullptr;
        std::uint32_t screenSerial = 0; // the card showing this slot's ad; 0 when none
        bool displayed = false;
        bool loadsItself = false;
        std::string ownPlacement; // what a slot that loads itself loads
        int loads = 0;
    };
    struct Answer
    {
        double due = 0.0;
        std::int64_t afterFrame = 0;
        AdSlot slot = AdSlot::Interstitial;
        std::uint32_t generation = 0;
        AdEvent event = AdEvent::Loaded;
        std::int16_t failure = -1;
        bool screen = false; // an answer of the card: checked against screenSerial, not generation
    };

    Slot& SlotOf(AdSlot slot) { return m_slots[static_cast<std::size_t>(slot)]; }
    const Slot& SlotOf(AdSlot slot) const { return m_slots[static_cast<std::size_t>(slot)]; }
    void Queue(AdSlot slot, AdEvent event, double delay, std::int16_t failure = -1);
    void QueueScreen(AdSlot slot, AdEvent event, std::uint32_t serial);

    std::string m_token;
    SimulatedNetworkSettings m_settings;
    std::mt19937 m_random;
    std::array<Slot, kAdSlotCount> m_slots;
    std::vector<Answer> m_answers;
    SimulatedAdScreen* m_screen = nullptr;
    std::string m_key;
    const host::Time* m_time = nullptr;
    bool m_initialized = false;
    bool m_validatesRewards = false;
    std::uint32_t m_nextSerial = 1;
};

} // namespace ads
