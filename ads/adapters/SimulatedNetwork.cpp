// SimulatedNetwork: loads, answers and shows of one simulated ad network.
#include "ads/adapters/SimulatedNetwork.h"

#include "ads/adapters/SimulatedAdScreen.h"

#include "host/core/Time.h"

#include <algorithm>

namespace ads
{

namespace
{
// Runs each ad slot as a small state machine fed by one queue of timed answers. Loads, shows and
// reports from the card only change state and queue answers; Deliver takes them out when due, and
// it alone calls listeners. Each answer carries a stamp, the slot's generation for loads or the
// card's serial for screen events, and is dropped if the slot has moved on since. Disposing or
// reloading a slot therefore needs no search for what is still on its way to be correct.
constexpr std::size_t kAnswerCapacity = 32; // far above what five slots keep in flight
} // namespace

SimulatedNetwork::SimulatedNetwork(std::string_view token, SimulatedNetworkSettings settings,
                                   std::uint32_t seed)
    : m_token(token), m_settings(std::move(settings)), m_random(seed)
{
    // Load picks a failure index from 0 to size - 1, so the list must never be empty.
    if (m_settings.failures.empty())
        m_settings.failures = SimulatedAdSettings::Defaults().networks[0].failures;
    m_answers.reserve(kAnswerCapacity);
    for (Slot& slot : m_slots)
        slot.placement.reserve(64);
}

void SimulatedNetwork::Initialize(std::string_view key)
{
    m_key = key;
    m_initialized = true;
    // Starts only slots marked through SetLoadsItself before this call.
    for (std::size_t i = 0; i < kAdSlotCount; ++i)
        if (m_slots[i].loadsItself)
            Load(static_cast<AdSlot>(i), m_slots[i].ownPlacement);
}

void SimulatedNetwork::SetLoadsItself(AdSlot slot, std::string_view placement)
{
    SlotOf(slot).loadsItself = true;
    SlotOf(slot).ownPlacement = placement;
}

void SimulatedNetwork::Queue(AdSlot slot, AdEvent event, double delay, std::int16_t failure)
{
    // Strictly after this frame: a handler never runs inside the call that caused it.
    const double now = m_time != nullptr ? m_time->unscaledTime : 0.0;
    const std::int64_t frame = m_time != nullptr ? m_time->frameCount : 0;
    // Stamped with the generation of this moment, so callers must raise it before queueing.
    m_answers.push_back({now + delay, frame, slot, SlotOf(slot).generation, event, failure, false});
}

// Due at once in time, but held back to a later frame. The serial travels in the generation field,
// and the final true tells Deliver to compare it with screenSerial.
void SimulatedNetwork::QueueScreen(AdSlot slot, AdEvent event, std::uint32_t serial)
{
    const double now = m_time != nullptr ? m_time->unscaledTime : 0.0;
    const std::int64_t frame = m_time != nullptr ? m_time->frameCount : 0;
    m_answers.push_back({now, frame, slot, serial, event, -1, true});
}

void SimulatedNetwork::Load(AdSlot slot, std::string_view placement)
{
    Slot& s = SlotOf(slot);
    if (s.displayed && m_screen != nullptr)
        m_screen->SetStrip(*this, slot, false);
    s.displayed = false;
    ++s.generation;
    ++s.loads;
    s.placement.assign(placement);
    s.state = State::Loading;
    // The answer of the load this one replaces would be dropped on arrival; drop it now, so the queue
    // stays as short as the slots are many.
    std::erase_if(m_answers, [slot](const Answer& a) { return a.slot == slot && !a.screen; });
    const float roll = std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random);
    const bool refused = std::find(m_settings.refusedPlacements.begin(), m_settings.refusedPlacements.end(),
                                   placement) != m_settings.refusedPlacements.end();
    // The roll lies in [0, 1), so a fill rate of 0 never fills and 1 fills every placement that is
    // not refused.
    if (roll < m_settings.fillRate && !refused)
    {
        Queue(slot, AdEvent::Loaded, m_settings.loadSeconds);
    }
    else
    {
        const auto pick =
            std::uniform_int_distribution<std::size_t>(0, m_settings.failures.size() - 1)(m_random);
        Queue(slot, AdEvent::Failed, m_settings.loadSeconds, static_cast<std::int16_t>(pick));
    }
}

bool SimulatedNetwork::Show(AdSlot slot)
{
    Slot& s = SlotOf(slot);
    if (s.state != State::Ready || m_screen == nullptr)
        return false;
    // Serials start at 1, which leaves 0 to mean that no card shows. A number is spent even if the
    // screen refuses the card.
    const std::uint32_t serial = m_nextSerial++;
    const bool rewarded = slot == AdSlot::Rewarded;
    if (!m_screen->OpenCard(*this, slot, serial, rewarded ? m_settings.rewardSeconds : -1.0f))
        return false;
    // The ad is used up only after the card has opened; on a refusal the slot stays Ready and Show
    // can be tried again.
    s.state = State::Empty;
    s.screenSerial = serial;
    QueueScreen(slot, AdEvent::Opened, serial);
    QueueScreen(slot, AdEvent::Impression, serial);
    return true;
}

// Showing needs a ready ad, while hiding is allowed in any state.
void SimulatedNetwork::Display(AdSlot slot, bool visible)
{
    Slot& s = SlotOf(slot);
    if (visible && s.state != State::Ready)
        return;
    if (s.displayed == visible)
        return;
    s.displayed = visible;
    if (m_screen != nullptr)
        m_screen->SetStrip(*this, slot, visible);
}

void SimulatedNetwork::Dispose(AdSlot slot)
{
    Slot& s = SlotOf(slot);
    if (s.screenSerial != 0 && m_screen != nullptr)
        m_screen->CloseCardOf(*this, slot);
    // Zeroing the serial voids queued card events, as raising the generation below voids a pending
    // load answer. Listener and self-loading settings stay.
    s.screenSerial = 0;
    if (s.displayed && m_screen != nullptr)
        m_screen->SetStrip(*this, slot, false);
    s.displayed = false;
    s.state = State::Empty;
    ++s.generation;
}

void SimulatedNetwork::CardRewardEarned(AdSlot slot, std::uint32_t serial)
{
    // Both events fall due together and Deliver takes the first due entry in queue order, so the
    // validation reaches the listener before the reward.
    if (m_validatesRewards)
        QueueScreen(slot, AdEvent::RewardValidated, serial);
    QueueScreen(slot, AdEvent::Rewarded, serial);
}

void SimulatedNetwork::CardClosed(AdSlot slot, std::uint32_t serial, bool rewardEarned)
{
    // A report from a card that this slot no longer tracks is ignored.
    if (SlotOf(slot).screenSerial != serial)
        return;
    if (slot == AdSlot::Rewarded && !rewardEarned)
        QueueScreen(slot, AdEvent::Skipped, serial);
    QueueScreen(slot, AdEvent::Closed, serial);
}

void SimulatedNetwork::Deliver()
{
    const double realTime = m_time != nullptr ? m_time->unscaledTime : 0.0;
    const std::int64_t frame = m_time != nullptr ? m_time->frameCount : 1;
    // One answer at a time: a handler may start loads (which queue answers) or dispose slots.
    for (;;)
    {
        const auto due =
            std::find_if(m_answers.begin(), m_answers.end(),
                         [&](const Answer& a) { return a.due <= realTime && a.afterFrame < frame; });
        if (due == m_answers.end())
            return;
        // Copied and erased before the listener runs, because a handler that queues answers may
        // move the vector's storage.
        const Answer answer = *due;
        m_answers.erase(due);
        Slot& s = SlotOf(answer.slot);
        // For example, an answer queued at generation 1 is dropped if Dispose has since raised the
        // slot to 2.
        if (answer.screen ? answer.generation != s.screenSerial : answer.generation != s.generation)
            continue; // disposed or reloaded since
        std::string_view message;
        switch (answer.event)
        {
        case AdEvent::Loaded:
            // Set before the listener is called, so a Loaded handler can show the ad straight
            // away.
            s.state = State::Ready;
            break;
        case AdEvent::Failed:
            s.state = State::Empty;
            message = m_settings.failures[static_cast<std::size_t>(answer.failure)].text;
            break;
        case AdEvent::Closed:
            s.screenSerial = 0;
            break;
        default:
            break;
        }
        if (s.listener != nullptr)
            s.listener->OnAdEvent(answer.slot, answer.event, message);
        const bool ended = answer.event == AdEvent::Closed || answer.event == AdEvent::Failed;
        // The Empty test keeps this from replacing a load that the handler, or someone during the
        // card, has already started.
        if (s.loadsItself && m_initialized && ended && s.state == State::Empty)
            Load(answer.slot, s.ownPlacement);
    }
}

} // namespace ads
