// SimulatedAdScreen: the strips and the full-screen card of the simulated ad networks.
#include "ads/adapters/SimulatedAdScreen.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiLayout.h"
#include "host/ui/UiRect.h"

#include <cmath>
#include <string>

namespace ads
{

namespace
{
// Builds two canvases once, under the root it is given, one for strips and one for a hidden card,
// then only switches objects on and off. The open card is described by a single set of fields, and
// a non-null m_cardNetwork is what marks it as open. Tick runs the countdown and the back key
// while a card is open, and what happens on the card goes back to the network together with the
// serial that opened it. Strips are independent of the card: one is created when first made
// visible and found again by network and slot.
constexpr host::Vector2 kBannerSize{320.0f, 50.0f};
constexpr host::Vector2 kRectangleSize{300.0f, 250.0f};

// The child takes its parent's layer, so whole subtrees end up on the UI layer that SubCanvas sets
// at their top.
host::GameObject& Child(host::GameObject& parent, const std::string& name, const host::UiPlace& place)
{
    host::GameObject& object = parent.GetWorld().CreateObject(name, &parent);
    object.SetLayer(parent.Layer());
    host::PlaceRect(object, place);
    return object;
}

host::Text& Label(host::GameObject& parent, const std::string& name, const std::string& text,
                  const host::UiPlace& place, int size, host::Color color)
{
    host::GameObject& object = Child(parent, name, place);
    auto& label = object.AddComponent<host::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = host::TextAnchor::MiddleCenter;
    // Labels are no press targets. The "X" covers the full 70 by 70 of the close button, so it
    // must leave the press to the button under it.
    label.raycastTarget = false;
    return label;
}

// A canvas of its own under root, so the card can block everything beneath by its order alone.
host::GameObject& SubCanvas(host::GameObject& root, const std::string& name, int order, bool blocks)
{
    host::GameObject& object = root.GetWorld().CreateObject(name, &root);
    object.SetLayer(host::kUiLayer);
    auto& canvas = object.AddComponent<host::Canvas>();
    canvas.referenceResolution = {1280.0f, 720.0f};
    canvas.matchWidthOrHeight = 1.0f;
    canvas.sortingOrder = order;
    canvas.blocksPressesBeneath = blocks;
    object.AddComponent<host::UiRect>().Stretch();
    return object;
}

const char* SlotName(AdSlot slot)
{
    switch (slot)
    {
    case AdSlot::Interstitial:
        return "interstitial";
    case AdSlot::Rewarded:
        return "rewarded video";
    case AdSlot::Banner:
        return "banner";
    case AdSlot::Rectangle:
        return "rectangle";
    case AdSlot::StartInterstitial:
        return "start interstitial";
    }
    return "ad";
}
} // namespace

SimulatedAdScreen::SimulatedAdScreen(host::GameObject& root) : m_root(&root)
{
    // The screen keeps handles to what it builds, not pointers, and tests Get() for null before
    // each use, because the objects belong to the world.
    m_stripCanvas = SubCanvas(root, "SimulatedAdStrips", kStripSortingOrder, false).GetHandle();

    host::GameObject& card = SubCanvas(root, kCardName, kCardSortingOrder, true);
    m_cardCanvas = card.GetHandle();
    // The backdrop takes every press meant for the screen beneath.
    host::GameObject& backdrop = host::MakePanel(card, "AdCardBackdrop", true, {0.02f, 0.03f, 0.06f, 0.94f});
    // A place reads as anchor, offset of the centre, size. The box is centred, while the tag below
    // hangs 50 right of and 30 below the box's top left corner.
    host::GameObject& box = Child(backdrop, "AdCardBox", {{0.5f, 0.5f}, {0.0f, 0.0f}, {820.0f, 480.0f}});
    box.AddComponent<host::Image>().color = {0.93f, 0.94f, 0.97f, 1.0f};
    Label(box, "AdCardTag", "Ad", {{0.0f, 1.0f}, {50.0f, -30.0f}, {70.0f, 36.0f}}, 24,
          {0.9f, 0.55f, 0.1f, 1.0f});
    m_title = host::Handle<host::Text>(&Label(box, "AdCardTitle", "",
                                              {{0.5f, 0.5f}, {0.0f, 90.0f}, {700.0f, 70.0f}}, 44,
                                              {0.1f, 0.12f, 0.2f, 1.0f}));
    Label(box, "AdCardBody", "A simulated ad stands here on this machine.",
          {{0.5f, 0.5f}, {0.0f, 10.0f}, {700.0f, 50.0f}}, 28, {0.25f, 0.28f, 0.38f, 1.0f});
    m_countdown = host::Handle<host::Text>(&Label(box, kCountdownName, "",
                                                  {{0.5f, 0.5f}, {0.0f, -80.0f}, {700.0f, 60.0f}}, 34,
                                                  {0.1f, 0.45f, 0.2f, 1.0f}));
    // With its centre 45 in from the corner and a half size of 35, the button leaves a margin of
    // 10 to the top and right edges of the box.
    host::GameObject& close = Child(box, kCloseButtonName, {{1.0f, 1.0f}, {-45.0f, -45.0f}, {70.0f, 70.0f}});
    close.AddComponent<host::Image>().color = {0.15f, 0.17f, 0.25f, 1.0f};
    // The listener captures this, so the screen must stay at its address for as long as the button
    // can be pressed.
    close.AddComponent<host::Button>().onClick.AddListener([this] { CloseCard(); });
    Label(close, "AdCardCloseLabel", "X", {{0.5f, 0.5f}, {}, {70.0f, 70.0f}}, 36, host::Color::White());
    card.SetActive(false);
}

// Refuses without touching any state when the card object is gone or a card is already open, so
// the caller may keep its ad as ready. Otherwise all fields are reset before ShowCountdown, which
// reads them, and the card is activated last with its texts already in place.
bool SimulatedAdScreen::OpenCard(SimulatedNetwork& network, AdSlot slot, std::uint32_t serial,
                                 float rewardSeconds)
{
    host::GameObject* card = m_cardCanvas.Get();
    if (card == nullptr || m_cardNetwork != nullptr)
        return false;
    m_cardNetwork = &network;
    m_cardSlot = slot;
    m_cardSerial = serial;
    m_rewardLeft = rewardSeconds;
    m_rewardEarned = false;
    // No countdown second is negative, so -1 makes the first ShowCountdown write its text even if
    // the previous card stopped on the same number.
    m_shownSecond = -1;
    if (host::Text* title = m_title.Get())
        title->text = "<b>" + network.Token() + " " + SlotName(slot) + "</b>";
    ShowCountdown();
    card->SetActive(true);
    return true;
}

// Rounds the remaining time up: 4.2 seconds left reads "Reward in 5 s". The string is rebuilt only
// when that whole second changes, not on each tick.
void SimulatedAdScreen::ShowCountdown()
{
    host::Text* label = m_countdown.Get();
    if (label == nullptr)
        return;
    // A negative time means either an ad without reward or a reward already earned; m_rewardEarned
    // tells the two apart.
    if (m_rewardLeft < 0.0f)
    {
        label->text = m_rewardEarned ? "Reward earned - close to collect" : "";
        return;
    }
    const int second = static_cast<int>(std::ceil(m_rewardLeft));
    if (second == m_shownSecond)
        return;
    m_shownSecond = second;
    label->text = "Reward in " + std::to_string(second) + " s";
}

// Shared by the close button and the back key. With no card open it does nothing, so a second
// close cannot report twice.
void SimulatedAdScreen::CloseCard()
{
    SimulatedNetwork* network = m_cardNetwork;
    if (network == nullptr)
        return;
    // Cleared before the report at the end, so the screen already counts as free when the network
    // hears of the close.
    m_cardNetwork = nullptr;
    m_rewardLeft = -1.0f;
    if (host::GameObject* card = m_cardCanvas.Get())
        card->SetActive(false);
    network->CardClosed(m_cardSlot, m_cardSerial, m_rewardEarned);
}

// Both network and slot must match, so dropping one ad leaves another ad's card alone.
void SimulatedAdScreen::CloseCardOf(const SimulatedNetwork& network, AdSlot slot)
{
    if (m_cardNetwork != &network || m_cardSlot != slot)
        return;
    m_cardNetwork = nullptr;
    m_rewardLeft = -1.0f;
    if (host::GameObject* card = m_cardCanvas.Get())
        card->SetActive(false);
}

void SimulatedAdScreen::Tick(float realSeconds, bool backPressed)
{
    if (m_cardNetwork == nullptr)
        return;
    // The back key is handled before the countdown. With 0.01 s left and a frame of 0.02 s,
    // pressing back still closes the card without the reward.
    if (backPressed)
    {
        CloseCard();
        return;
    }
    if (m_rewardLeft >= 0.0f)
    {
        m_rewardLeft -= realSeconds;
        if (m_rewardLeft <= 0.0f)
        {
            // A remainder of exactly 0 would pass the >= 0 test again on the next tick and report
            // the reward twice; -1 ends the countdown for good. The card stays open until it is
            // closed.
            m_rewardLeft = -1.0f;
            m_rewardEarned = true;
            m_cardNetwork->CardRewardEarned(m_cardSlot, m_cardSerial);
        }
        ShowCountdown();
    }
}

// Entries are matched by the network's address, not by its token.
host::GameObject* SimulatedAdScreen::Strip(const SimulatedNetwork& network, AdSlot slot) const
{
    for (const StripEntry& entry : m_strips)
        if (entry.network == &network && entry.slot == slot)
            return entry.object.Get();
    return nullptr;
}

// Adds the strip under the strip canvas, or directly under the root if that canvas is gone, and
// records it for Strip to find.
host::GameObject& SimulatedAdScreen::MakeStrip(const SimulatedNetwork& network, AdSlot slot)
{
    host::GameObject* canvas = m_stripCanvas.Get();
    host::GameObject& parent = canvas != nullptr ? *canvas : *m_root;
    const bool rectangle = slot == AdSlot::Rectangle;
    const bool bottom = !rectangle && network.Token() == "irns";
    host::UiPlace place;
    if (rectangle)
        place = {{0.0f, 1.0f}, {kRectangleSize.x * 0.5f, -kRectangleSize.y * 0.5f}, kRectangleSize};
    else
        place = {{0.5f, bottom ? 0.0f : 1.0f},
                 {0.0f, (bottom ? 1.0f : -1.0f) * kBannerSize.y * 0.5f},
                 kBannerSize};
    const std::string name = network.Token() + (rectangle ? "RectangleView" : "BannerStrip");
    host::GameObject& strip = Child(parent, name, place);
    strip.AddComponent<host::Image>().color =
        rectangle ? host::Color{0.98f, 0.98f, 0.92f, 1.0f} : host::Color{0.98f, 0.85f, 0.25f, 1.0f};
    Label(strip, name + "Label", "<b>" + network.Token() + "</b> test " + SlotName(slot),
          {{0.5f, 0.5f}, {}, {rectangle ? kRectangleSize : kBannerSize}}, rectangle ? 26 : 22,
          {0.12f, 0.12f, 0.16f, 1.0f});
    m_strips.push_back({&network, slot, strip.GetHandle()});
    return strip;
}

void SimulatedAdScreen::SetStrip(const SimulatedNetwork& network, AdSlot slot, bool visible)
{
    host::GameObject* strip = Strip(network, slot);
    if (strip == nullptr)
    {
        // Hiding a strip that was never made must not create one.
        if (!visible)
            return;
        strip = &MakeStrip(network, slot);
    }
    strip->SetActive(visible);
}

} // namespace ads
