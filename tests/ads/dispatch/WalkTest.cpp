// The interstitial and rewarded-video walks over the order lists: order, passed-over tokens, "null",
// the house fallback, a missing adapter, the pause rotation and the master switch.
#include "dispatch/DispatchHarness.h"

#include "ads/adapters/FBEventHandler.h"
#include "ads/dispatch/RewardedVideoCaller.h"
#include "game/AdsBridge.h"

#include "host/core/World.h"

#include <functional>
#include <map>

namespace dispatch_test
{
namespace
{
using ads::AdSlot;

// Networks that fill every load at once; the others never fill.
ads::SimulatedAdSettings ReadyOnly(const std::vector<const char*>& ready)
{
    // Starts from a fill rate of zero for all networks and raises the named ones to 1. Each name
    // must be a token the settings know, since the result of Find() is dereferenced directly.
    ads::SimulatedAdSettings settings = Fill(0.0f);
    for (const char* token : ready)
        settings.Find(token)->fillRate = 1.0f;
    return settings;
}

struct WalkCase
{
    const char* name;
    const char* list;               // order list 1 (the result placement)
    std::vector<const char*> ready; // networks with an ad loaded before the placement
    bool houseCached;
    bool removeFbAdapter;
    // Compared after sorting, so the order written here carries no meaning.
    std::vector<const char*> askedToLoad; // networks whose interstitial load the walk started
    const char* shown;                    // network of the card, "house", or ""
    bool exLogged;
};

class WalkTest : public ::testing::TestWithParam<WalkCase>
{
};

// Settles the start-up loads, applies the row's conditions, triggers one result placement and then
// compares which networks were asked to load and what came up on screen.
TEST_P(WalkTest, ResultPlacementWalksListOne)
{
    const WalkCase& c = GetParam();
    DispatchHarness h(ReadyOnly(c.ready));
    h.AllowAll();
    h.List(1, c.list);
    h.CreateDispatcher();
    // The start-up preloads settle: ready networks hold an ad, the others have failed for good.
    for (const char* token : {"admob", "fb", "applovin", "irns"})
        if (std::find_if(c.ready.begin(), c.ready.end(),
                         [&](const char* r) { return std::string(r) == token; }) != c.ready.end())
            h.Manager().show_AD_NetworkInster(token);
    // Loads take zero seconds here, so five frames are enough for each to succeed or fail. None is
    // then still under way when the counts are taken.
    h.Frames(5);
    ASSERT_FALSE(h.CardOpen()) << "a preload must never show by itself";
    if (c.houseCached)
        h.CacheHouseImage();
    // Only the running "fb" adapter goes away; its token stays in the list, so the walk still
    // meets it.
    if (c.removeFbAdapter)
        h.world->Destroy(FBEventHandler::instance.Get());
    // Gives the removal a frame to take effect before the walk looks for the adapter.
    h.Frame();

    // Start-up and the priming calls above have already raised these counters, so only an increase
    // over this snapshot belongs to the walk.
    std::map<std::string, int> before;
    for (const std::string_view token : ads::kSimulatedTokens)
        before[std::string(token)] = h.Loads(std::string(token), AdSlot::Interstitial);
    game::AdsBridge::on_fail_sucess_commercial_AD();
    // Read straight after the call with no frame between, so loads started by later updates are
    // not charged to the walk.
    std::vector<std::string> asked;
    for (const std::string_view token : ads::kSimulatedTokens)
        if (h.Loads(std::string(token), AdSlot::Interstitial) > before[std::string(token)])
            asked.push_back(std::string(token));
    // The card and the house scene are judged two frames later, which leaves time for them to
    // appear.
    h.Frames(2);

    std::vector<std::string> expectedAsked(c.askedToLoad.begin(), c.askedToLoad.end());
    std::sort(expectedAsked.begin(), expectedAsked.end());
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, expectedAsked);
    const std::string shown = c.shown;
    EXPECT_EQ(h.HouseShown(), shown == "house");
    // CardNetwork() is "" when no card is open, so a house row also demands that no network card
    // stands beside it.
    EXPECT_EQ(h.CardNetwork(), shown == "house" ? "" : shown);
    EXPECT_EQ(h.log.ContainsSubstring("ex-no adapter running for network fb"), c.exLogged);
}

// Take "fb,admob" with only admob ready: fb has no ad, is asked to load, and the walk goes on to
// show admob. With "admob,fb" the walk stops at admob and fb is not asked. " fb" keeps its blank
// and matches nothing, even though fb is ready. "myinster" without a cached image lets the walk
// continue to fb. A missing adapter ends everything: admob is not asked and the cached house image
// stays hidden.
const WalkCase kWalkCases[] = {
    {"NeitherReadyBothAskedThenHouse", "fb,admob", {}, true, false, {"fb", "admob"}, "house", false},
    {"NeitherReadyNoHouseImage", "fb,admob", {}, false, false, {"fb", "admob"}, "", false},
    {"FirstReadyShowsAndStops", "admob,fb", {"admob"}, true, false, {}, "admob", false},
    {"SecondReadyAfterFirstAsked", "fb,admob", {"admob"}, true, false, {"fb"}, "admob", false},
    {"AdcolonyPassedOver", "adcolony,unityad", {"unityad"}, true, false, {}, "unityad", false},
    {"UnknownTokensOnly", "unity,adcolony, fb", {"fb"}, true, false, {}, "house", false},
    {"NullEndsTheList", "fb,null,admob", {}, true, false, {"fb"}, "house", false},
    {"HouseTokenFirst", "myinster,fb", {}, true, false, {}, "house", false},
    {"HouseTokenWithoutImage", "myinster,fb", {}, false, false, {"fb"}, "", false},
    {"ApplovinAndIrnsAsked", "applovin,irns", {}, false, false, {"applovin", "irns"}, "", false},
    {"MissingAdapterEndsTheWalk", "fb,admob", {}, true, true, {}, "", true},
};

INSTANTIATE_TEST_SUITE_P(Cases, WalkTest, ::testing::ValuesIn(kWalkCases),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

// Each list holds one network of its own, so the load counter that rises tells which list was
// walked. Nothing ever fills, so each walk leads to a new load request and not to a card.
TEST(PauseRotation, ListsZeroOneTwoThenZeroAgain)
{
    DispatchHarness h;
    h.AllowAll();
    h.List(0, "applovin");
    h.List(1, "irns");
    h.List(2, "admob");
    h.CreateDispatcher();
    h.Frames(3);
    std::vector<std::string> walked;
    for (int i = 0; i < 4; ++i)
    {
        const int applovin = h.Loads("applovin", AdSlot::Interstitial);
        const int irns = h.Loads("irns", AdSlot::Interstitial);
        const int admob = h.Loads("admob", AdSlot::Interstitial);
        game::AdsBridge::on_pause_AD();
        if (h.Loads("applovin", AdSlot::Interstitial) > applovin)
            walked.push_back("0");
        if (h.Loads("irns", AdSlot::Interstitial) > irns)
            walked.push_back("1");
        if (h.Loads("admob", AdSlot::Interstitial) > admob)
            walked.push_back("2");
        // Lets the failed load finish, so that the fourth pause can start a fresh one on
        // "applovin".
        h.Frames(3);
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"0", "1", "2", "0"}));
    // Four pauses move the counter 0, 1, 2, 0 and leave it at 1, the list for the next pause.
    EXPECT_EQ(h.Caller().pausecount, 1);
}

// With checkFull_Pause set, a pause neither walks a list nor advances the counter. Two calls are
// made so that a flag holding back only the first would be noticed.
TEST(PauseRotation, SkipFlagHoldsTheRotation)
{
    DispatchHarness h;
    h.AllowAll();
    h.List(0, "applovin");
    h.reader->checkFull_Pause = true;
    h.CreateDispatcher();
    h.Frame();
    const int loads = h.Loads("applovin", AdSlot::Interstitial);
    game::AdsBridge::on_pause_AD();
    game::AdsBridge::on_pause_AD();
    EXPECT_EQ(h.Caller().pausecount, 0);
    EXPECT_EQ(h.Loads("applovin", AdSlot::Interstitial), loads);
}

// A new harness per case keeps counts and rotation from carrying over. The placement must raise
// its network's count by exactly one, so a list walked twice fails as well.
TEST(Placements, EachReachesItsOwnList)
{
    struct Case
    {
        void (*place)();
        const char* token;
    };
    const Case cases[] = {{&game::AdsBridge::on_levelselection, "applovin"},
                          {&game::AdsBridge::on_fail_sucess_commercial_AD, "irns"},
                          {&game::AdsBridge::on_exit_AD, "admob"}};
    for (const Case& c : cases)
    {
        DispatchHarness h;
        h.AllowAll();
        h.List(0, "applovin");
        h.List(1, "irns");
        h.List(2, "admob");
        h.CreateDispatcher();
        h.Frames(3);
        const int loads = h.Loads(c.token, AdSlot::Interstitial);
        c.place();
        EXPECT_EQ(h.Loads(c.token, AdSlot::Interstitial), loads + 1) << c.token;
    }
}

// Everything else favours an ad: full fill, open switches, a cached house image and a filled list.
// Only the platform name is left to explain the silence.
TEST(Placements, DoNothingOffThePhonePlatform)
{
    DispatchHarness h(Fill(1.0f), "LinuxPlayer");
    h.AllowAll();
    h.CacheHouseImage();
    h.List(1, "fb,admob");
    h.CreateDispatcher();
    h.Frames(3);
    const int fb = h.Loads("fb", AdSlot::Interstitial);
    game::AdsBridge::on_fail_sucess_commercial_AD();
    h.Frames(2);
    EXPECT_FALSE(h.CardOpen());
    EXPECT_FALSE(h.HouseShown());
    EXPECT_EQ(h.Loads("fb", AdSlot::Interstitial), fb);
    EXPECT_FALSE(h.Network("fb").Displayed(AdSlot::Banner)) << "banners do not start either";
}

TEST(Placements, WithoutADispatcherTheBridgeDoesNothing)
{
    DispatchHarness h;
    EXPECT_FALSE(game::AdsBridge::Installed());
    game::AdsBridge::on_pause_AD(); // nothing to reach, nothing breaks
    h.CreateDispatcher();
    EXPECT_TRUE(game::AdsBridge::Installed());
    // Only the Adscaller component is destroyed, not its object, and the bridge must still report
    // that nothing is installed after the next frame.
    h.world->Destroy(h.Caller().GetGameObject().GetComponent<Adscaller>());
    h.Frame();
    EXPECT_FALSE(game::AdsBridge::Installed());
}

TEST(MasterSwitch, AllOffSilencesEverythingItLists)
{
    DispatchHarness h(Fill(1.0f));
    h.AllowAll();
    // Has to be set before the dispatcher is created, because its start-up preloads and banners
    // are among the things expected not to happen.
    h.reader->Check_AllOff = true;
    h.CacheHouseImage();
    // Covers the three interstitial lists, 0 to 2, and the video list, 3, so each walk would find
    // networks to ask if the switch let it through.
    for (int list = 0; list < 4; ++list)
        h.List(list, "admob,fb,unityad,applovin,irns,myinster");
    h.CreateDispatcher();
    h.Frames(3);
    // No start-up preload or banner of "admob" or "fb".
    EXPECT_EQ(h.Loads("admob", AdSlot::Interstitial), 0);
    EXPECT_EQ(h.Loads("fb", AdSlot::Interstitial), 0);
    EXPECT_EQ(h.Loads("fb", AdSlot::Banner), 0);
    Adscaller& caller = h.Caller();
    // Placements, direct manager calls and direct caller requests are all tried, since a check in
    // just one of these layers would leave the others open.
    const std::function<void()> operations[] = {
        [] { game::AdsBridge::on_levelselection(); }, [] { game::AdsBridge::on_fail_sucess_commercial_AD(); },
        [] { game::AdsBridge::on_exit_AD(); },        [] { game::AdsBridge::on_pause_AD(); },
        [&] { h.Manager().show_AD_Inster_NOW(0); },   [&] { h.Manager().show_AD_Video(); },
        [&] { caller.RequestInterstitial(); },        [&] { caller.RequestVideo(); },
        [&] { caller.request_admob_smartbanner(); },  [&] { caller.request_admob_mediumrectangle(); },
        [&] { caller.show_smartbanner(); },           [&] { h.Manager().Check_AD_performance(2); },
    };
    for (const auto& operation : operations)
        operation();
    h.Frames(3);
    // ("irns" loads its rewarded videos by itself, as its library does; nothing shows them.)
    for (const char* token : {"admob", "fb", "applovin", "irns"})
        for (const AdSlot slot : {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::Banner, AdSlot::Rectangle})
        {
            if (std::string(token) != "irns" || slot != AdSlot::Rewarded)
            {
                EXPECT_EQ(h.Loads(token, slot), 0) << token << " slot " << static_cast<int>(slot);
            }
        }
    // This also covers "unityad", which is in the lists but whose load counts are not compared
    // above.
    EXPECT_FALSE(h.CardOpen());
    EXPECT_FALSE(h.HouseShown());
    // The pause call returns before it advances the rotation, so the first pause after the switch
    // is lifted would still use list 0.
    EXPECT_EQ(caller.pausecount, 0);
    EXPECT_TRUE(h.reader->Check_AllOff);
}

// "unity" and "adcolony" are passed over, while "admob" and "applovin" are each asked once:
// finding no ad at the first does not end the walk.
TEST(VideoWalk, NoReadyNetworkPaysNothingAndKeepsTheSubscriber)
{
    DispatchHarness h;
    h.AllowAll();
    h.CacheHouseImage();
    h.List(3, "unity,admob,adcolony,applovin");
    h.CreateDispatcher();
    h.Frames(3);
    auto& button = h.world->CreateObject("RewardButton").AddComponent<RewardedVideoCaller>();
    // Taken after start-up has settled, so the comparison below counts only what showvideo()
    // starts.
    const int admob = h.Loads("admob", AdSlot::Rewarded);
    const int applovin = h.Loads("applovin", AdSlot::Rewarded);
    button.showvideo();
    h.Frames(3);
    EXPECT_EQ(h.Loads("admob", AdSlot::Rewarded), admob + 1);
    EXPECT_EQ(h.Loads("applovin", AdSlot::Rewarded), applovin + 1);
    EXPECT_FALSE(h.CardOpen());
    EXPECT_FALSE(h.HouseShown()) << "the video walk has no house fallback";
    EXPECT_EQ(button.rewardamount, 0);
    // The harness empties the subscriber list before each test, so the one entry is this button's.
    // It stays because no video has completed yet, and a later one can still pay.
    EXPECT_EQ(MainAdsManagerController::videocomplete.subscribers.size(), 1u);
}

} // namespace
} // namespace dispatch_test
