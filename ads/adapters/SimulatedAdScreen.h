#pragma once
// SimulatedAdScreen: what the simulated ad networks draw: banner strips (320 x 50 reference points,
// centred at the top of the screen, or at the bottom for the network "irns"), medium rectangles
// (300 x 250 at the top-left corner), and the full-screen card of an interstitial or a rewarded video
// with its close button ("AdCardCloseButton") and, for a rewarded video, the countdown to its reward.
//
// The card sits on a canvas above every other canvas and takes every press meant for what lies
// beneath, the pointer's and a scripted button press alike; the back key (Escape) closes it as the
// close button does. Only one card shows at a time. Opening or closing it raises no focus change:
// the game under it keeps its own state. All objects hang under the (persistent) root handed in, so
// they survive scene loads. The networks are borrowed and must outlive the screen. Main thread only.

#include "ads/adapters/SimulatedNetwork.h"

#include "host/core/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace host
{
class GameObject;
class Text;
} // namespace host

namespace ads
{

class SimulatedAdScreen
{
public:
    static constexpr int kStripSortingOrder = 900;
    static constexpr int kCardSortingOrder = 1000;
    static constexpr const char* kCardName = "SimulatedAdCard";
    static constexpr const char* kCloseButtonName = "AdCardCloseButton";
    static constexpr const char* kCountdownName = "AdCardCountdown";

    explicit SimulatedAdScreen(host::GameObject& root);

    // rewardSeconds < 0: not a rewarded video. False while another card shows.
    bool OpenCard(SimulatedNetwork& network, AdSlot slot, std::uint32_t serial, float rewardSeconds);
    // The player closes the card (close button, back key): the network reports the close.
    void CloseCard();
    // The network dropped the ad that shows: the card goes without any report.
    void CloseCardOf(const SimulatedNetwork& network, AdSlot slot);
    bool CardOpen() const { return m_cardNetwork != nullptr; }
    const SimulatedNetwork* CardNetwork() const { return m_cardNetwork; }

    void SetStrip(const SimulatedNetwork& network, AdSlot slot, bool visible);
    // The strip object of a network's banner or rectangle, nullptr before it was first shown.
    host::GameObject* Strip(const SimulatedNetwork& network, AdSlot slot) const;

    // Once per frame with the real time that passed: runs the reward countdown and the back key.
    void Tick(float realSeconds, bool backPressed);

private:
    struct StripEntry
    {
        const SimulatedNetwork* network = nullptr;
        AdSlot slot = AdSlot::Banner;
        host::Handle<host::GameObject> object;
    };

    host::GameObject& MakeStrip(const SimulatedNetwork& network, AdSlot slot);
    void ShowCountdown();

    host::GameObject* m_root;
    host::Handle<host::GameObject> m_stripCanvas;
    host::Handle<host::GameObject> m_cardCanvas;
    host::Handle<host::Text> m_title;
    host::Handle<host::Text> m_countdown;
    std::vector<StripEntry> m_strips;
    SimulatedNetwork* m_cardNetwork = nullptr;
    AdSlot m_cardSlot = AdSlot::Interstitial;
    std::uint32_t m_cardSerial = 0;
    float m_rewardLeft = -1.0f; // < 0: no countdown running
    bool m_rewardEarned = false;
    int m_shownSecond = -1;
};

} // namespace ads
