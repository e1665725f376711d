// The network adapters against seeded simulated networks: loads, failures, retries, readiness after a
// show, rewards, the banner chain and its fallbacks, and their log lines.
#include "dispatch/DispatchHarness.h"

#include "ads/adapters/Ads_IrnSHandler.h"
#include "ads/adapters/FBEventHandler.h"
#include "ads/adapters/FB_BannerEventHandler.h"
#include "ads/adapters/UnityAdsEventHandler.h"

#include "host/ui/UiRect.h"

namespace dispatch_test
{
namespace
{
using ads::AdSlot;

// Starts from Fill(0.0f) and then raises the fill rate of one network, so a test about that
// network is not disturbed by ads from the others. The result of Find is used directly, so token
// has to be one the settings know.
ads::SimulatedAdSettings With(const char* token, float fill, std::vector<std::string> refused = {})
{
    ads::SimulatedAdSettings settings = Fill(0.0f);
    settings.Find(token)->fillRate = fill;
    settings.Find(token)->refusedPlacements = std::move(refused);
    return settings;
}

// Each slot gets a distinct name, so a check on the network's last placement shows which of the
// reader's fields was used. Tests that need another value overwrite the field afterwards.
void Placements(ReaderXMLController& reader)
{
    reader.FB_InterId = "fb-first";
    reader.FB_2InterId = "fb-second";
    reader.FB_3InterId = "fb-third";
    reader.FB_VideoId = "fb-video";
    reader.FB_BannerId = "fb-banner";
    reader.AdmobInter = "admob-inter";
    reader.Admobbanner = "admob-banner";
    reader.AdmobRec = "admob-rect";
    reader.AdmobVideo = "admob-video";
}

TEST(FbInterstitial, SecondPlacementLoadsAndTheNextSeriesStartsFromTheFirst)
{
    DispatchHarness h(With("fb", 1.0f, {"fb-first"}));
    Placements(*h.reader);
    h.CreateDispatcher(); // the adapter's first load starts the series
    // Answers arrive on a later frame than the request, so the refusal of the first placement and
    // the load of the second take several frames.
    h.Frames(4);
    FBEventHandler& fb = *FBEventHandler::instance.Get();
    EXPECT_TRUE(fb.is_Available_Interest);
    // Both flags are false after the success although the second placement delivered the ad; this
    // is what lets the next series begin at "fb-first".
    EXPECT_FALSE(fb.firstIDcheck);
    EXPECT_FALSE(fb.secondIDcheck);
    // One refused request for "fb-first" and one successful one for "fb-second".
    EXPECT_EQ(h.Loads("fb", AdSlot::Interstitial), 2);
    EXPECT_EQ(h.LogCount("Interstitial ad fb failed to load with error: code 3: No fill"), 1);
    EXPECT_EQ(h.LogCount("Interstitial ad fb loaded."), 1);
    fb.ShowInterstitial();
    EXPECT_FALSE(fb.is_Available_Interest) << "a shown interstitial is no longer available";
    h.Frames(2);
    EXPECT_EQ(h.LogCount("Interstitial ad fb logged impression."), 1);
    // Closing the card starts the next preload, so the placement checked below comes from that
    // request, not from the ad just shown.
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(1);
    EXPECT_EQ(h.LogCount("Interstitial ad did close."), 1);
    EXPECT_EQ(h.Network("fb").Placement(AdSlot::Interstitial), "fb-first")
        << "the preload starts the series again";
}

TEST(FbInterstitial, ThreeFailuresThenWaitsForTheDispatcher)
{
    DispatchHarness h(With("fb", 0.0f));
    Placements(*h.reader);
    h.List(1, "fb");
    h.CreateDispatcher();
    h.Frames(10);
    FBEventHandler& fb = *FBEventHandler::instance.Get();
    // One request for each of the three placements. Both flags are then set, and they stay so, as
    // no load has succeeded.
    EXPECT_EQ(h.Loads("fb", AdSlot::Interstitial), 3);
    EXPECT_TRUE(fb.firstIDcheck && fb.secondIDcheck);
    EXPECT_EQ(h.Network("fb").Placement(AdSlot::Interstitial), "fb-third");
    // Thirty further frames without a new request show that the adapter does not retry on its own
    // after the third failure.
    h.Frames(30);
    EXPECT_EQ(h.Loads("fb", AdSlot::Interstitial), 3);
    // The dispatcher's walk makes request number four. It uses "fb-third" again, because only a
    // success takes the series back to the first placement.
    h.Manager().show_AD_Inster_NOW(1);
    EXPECT_EQ(h.Loads("fb", AdSlot::Interstitial), 4);
    EXPECT_EQ(h.Network("fb").Placement(AdSlot::Interstitial), "fb-third");
}

TEST(AdmobInterstitial, OneAutomaticRetryPerSeries)
{
    DispatchHarness h(With("admob", 0.0f));
    Placements(*h.reader);
    h.AllowAll();
    h.CreateDispatcher();
    // Ten frames are more than two answers need, so a third automatic request would show up in the
    // count.
    h.Frames(10);
    Adscaller& admob = h.Caller();
    EXPECT_EQ(h.Loads("admob", AdSlot::Interstitial), 2) << "the preload and one retry";
    // The counter includes the preload: it reaches 2 after the preload and its retry have both
    // failed, and that ends the series.
    EXPECT_EQ(admob.count_intertitialAttempt, 2);
    EXPECT_EQ(h.LogCount("HandleInterstitialFailedToLoad admob event received with message: code 3: No fill"),
              2);
}

TEST(AdmobInterstitial, SuccessResetsTheRetry)
{
    ads::SimulatedAdSettings settings = Fill(0.0f);
    settings.Find("admob")->fillRate = 1.0f;
    // One placement is refused while "admob-inter" fills, so the test can turn success into
    // failure just by changing the reader's placement.
    settings.Find("admob")->refusedPlacements = {"admob-refused"};
    DispatchHarness h(settings);
    Placements(*h.reader);
    h.AllowAll();
    h.CreateDispatcher();
    h.Frames(3);
    Adscaller& admob = h.Caller();
    EXPECT_TRUE(admob.checkisinterstitial);
    // The successful load leaves the counter at 0, which is what allows a retry after the failure
    // further down.
    EXPECT_EQ(admob.count_intertitialAttempt, 0);
    EXPECT_EQ(h.LogCount("HandleInterstitialLoaded admob event received."), 1);
    admob.show_AdmobInsterstitial();
    EXPECT_FALSE(admob.checkisinterstitial) << "a shown interstitial is used up";
    h.Frames(2);
    EXPECT_EQ(h.LogCount("HandleInterstitialOpened admob event received"), 1);
    EXPECT_EQ(h.Loads("admob", AdSlot::Interstitial), 2) << "opening asks for the next one at once";
    h.reader->AdmobInter = "admob-refused";
    // Total of four loads: the preload, the request made on opening, this refused one, and its
    // single retry. Without the reset on success the last would be missing.
    admob.RequestInterstitial();
    h.Frames(5);
    EXPECT_EQ(h.Loads("admob", AdSlot::Interstitial), 4) << "after the success, one retry again";
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(1);
    EXPECT_EQ(h.LogCount("HandleInterstitialClosed admob event received"), 1);
}

TEST(UnityAds, LoadsItselfAndOnlyAFinishedVideoPays)
{
    DispatchHarness h(With("unityad", 1.0f));
    h.List(3, "unityad");
    h.CreateDispatcher();
    h.Frames(3);
    UnityAdsEventHandler& unity = *UnityAdsEventHandler::instance.Get();
    // The adapter must have handed its own build's game id to the network while the dispatcher was
    // being created.
    EXPECT_EQ(h.Network("unityad").Key(), UnityAdsEventHandler::BuildGameId());
    EXPECT_EQ(h.Network("unityad").Placement(AdSlot::Interstitial), "video");
    EXPECT_EQ(h.Network("unityad").Placement(AdSlot::Rewarded), "rewardedVideo");
    // The test has requested nothing; creating the dispatcher and running a few frames is enough
    // to make a video available.
    ASSERT_TRUE(unity.is_VideoAD_Available());
    int paid = 0;
    MainAdsManagerController::SubscribeVideoComplete([&] { ++paid; });
    h.Manager().show_AD_Video();
    EXPECT_FALSE(unity.is_VideoAD_Available());
    // Closing before the video has run to its end counts as skipping: the event is logged and the
    // counter stays at 0.
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName)); // skipped
    h.Frames(3);
    EXPECT_EQ(h.LogCount("Ad VideoSkipped"), 1);
    EXPECT_EQ(paid, 0);
    ASSERT_TRUE(unity.is_VideoAD_Available()) << "the network loaded the next video itself";
    h.Manager().show_AD_Video();
    // Lets the simulated video run to its end in real time. The reward falls due at that moment,
    // before the close button is pressed.
    h.RunReal(1.2f);
    EXPECT_EQ(h.LogCount("Ad VideoFinished"), 1);
    EXPECT_EQ(paid, 1);
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_EQ(paid, 1) << "closing a finished video pays nothing more";
    unity.show_Interst_Ad();
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_EQ(h.LogCount("Ad unityInterstFinished"), 1);
}

TEST(Applovin, GatedByCheckApAndPreloadsAfterEachClose)
{
    DispatchHarness h(With("applovin", 1.0f));
    h.reader->ApplovinKey = "sdk-key";
    h.CreateDispatcher();
    AdsApplovinEventHandler& applovin = *AdsApplovinEventHandler::instance.Get();
    EXPECT_EQ(h.Network("applovin").Key(), "sdk-key");
    EXPECT_EQ(applovin.UserName(), "demo_user");
    EXPECT_TRUE(applovin.ConsentGiven());
    applovin.requestInterstitial();
    applovin.requestRewardedInsterstitial();
    applovin.showBanner();
    h.Frames(2);
    // The three counts are added up, so the sum is 0 only if the interstitial, the rewarded video
    // and the banner were all held back.
    EXPECT_EQ(h.Loads("applovin", AdSlot::Interstitial) + h.Loads("applovin", AdSlot::Rewarded) +
                  h.Loads("applovin", AdSlot::Banner),
              0)
        << "nothing while Check_AP is false";
    // The same interstitial request now goes through, which shows that the switch is read at each
    // call and not stored when the adapter is created.
    h.reader->Check_AP = true;
    applovin.requestInterstitial();
    h.Frames(2);
    EXPECT_TRUE(h.log.Contains("ev-LOADEDINTER"));
    ASSERT_TRUE(applovin.is_AvailableInstertitial());
    applovin.ShowInterstitial();
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_TRUE(h.log.Contains("ev-HIDDENINTER"));
    EXPECT_TRUE(h.log.Contains("interstiital closed. preload the interstitial"));
    // One load by the request above and one by the adapter itself after the close.
    EXPECT_EQ(h.Loads("applovin", AdSlot::Interstitial), 2);
    int paid = 0;
    MainAdsManagerController::SubscribeVideoComplete([&] { ++paid; });
    applovin.requestRewardedInsterstitial();
    h.Frames(2);
    applovin.ShowRewardedInterstitial();
    h.RunReal(1.2f);
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_TRUE(h.log.Contains("apploving event reward receeived"));
    EXPECT_TRUE(h.log.Contains("rewarded video closed. Preload the next video"));
    // Checked after the close and the preload that follows it, so a second payment at either point
    // would be seen.
    EXPECT_EQ(paid, 1);
    applovin.showBanner();
    h.Frames(2);
    EXPECT_TRUE(h.Network("applovin").Displayed(AdSlot::Banner));
    applovin.hidebanner();
    EXPECT_FALSE(h.Network("applovin").Displayed(AdSlot::Banner));
}

TEST(IrnS, InterstitialsRewardsAndTheBannerFallback)
{
    ads::SimulatedAdSettings settings = With("irns", 1.0f);
    // The fallback network needs a fill as well, or the last step of this test could not display
    // its banner.
    settings.Find("applovin")->fillRate = 1.0f;
    DispatchHarness h(settings);
    h.reader->IronSKey = "app-key";
    // The fallback goes through the applovin adapter, which holds back its requests while this is
    // false.
    h.reader->Check_AP = true;
    h.CreateDispatcher();
    h.Frames(2);
    Ads_IrnSHandler& irns = *Ads_IrnSHandler::instance.Get();
    EXPECT_EQ(h.Network("irns").Key(), "app-key");
    EXPECT_TRUE(irns.check_video()) << "the network loads its rewarded videos itself";
    // Interstitials, unlike the rewarded videos, are not there until load_instertital has been
    // called and a later frame has delivered the answer.
    EXPECT_FALSE(irns.check_inters());
    irns.load_instertital();
    h.Frames(2);
    EXPECT_TRUE(irns.check_inters());
    int paid = 0;
    MainAdsManagerController::SubscribeVideoComplete([&] { ++paid; });
    irns.show_rewardedvideo();
    h.RunReal(1.2f);
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_EQ(paid, 1);
    irns.loadbanner();
    h.Frames(2);
    EXPECT_TRUE(irns.isbanneravailable);
    EXPECT_FALSE(h.Network("irns").Displayed(AdSlot::Banner)) << "a loaded banner waits to be shown";
    // The same method has two effects: the first call loads the banner, and a call made while one
    // is available displays it.
    irns.loadbanner();
    EXPECT_TRUE(h.Network("irns").Displayed(AdSlot::Banner));
    // A failing banner falls back to "applovin".
    h.Network("irns").Dispose(AdSlot::Banner);
    // With a fill rate of 1 the network would not fail by itself, so the event is called directly,
    // after the banner has been disposed of. It must clear isbanneravailable and start the other
    // network's banner.
    irns.BannerAdLoadFailedEvent("code 509: No fill");
    h.Frames(2);
    EXPECT_FALSE(irns.isbanneravailable);
    EXPECT_TRUE(h.Network("applovin").Displayed(AdSlot::Banner));
}

// One row of the banner chain: the conditions first, then the outcome. admobRequests is kept apart
// from admobShown so that "admob was not asked" can be told from "admob was asked and had
// nothing".
struct BannerCase
{
    const char* name;
    float fbFill;
    const char* fbBannerId;
    bool checkAB;
    bool fbShown, admobShown;
    int admobRequests;
};

class BannerChainTest : public ::testing::TestWithParam<BannerCase>
{
};

TEST_P(BannerChainTest, FbFirstThenAdmob)
{
    const BannerCase& c = GetParam();
    ads::SimulatedAdSettings settings = Fill(1.0f);
    // Only the first network's fill varies. The second can deliver in each row, so when its banner
    // is absent, the cause lies in the chain and not in the network.
    settings.Find("fb")->fillRate = c.fbFill;
    DispatchHarness h(settings);
    Placements(*h.reader);
    // Must come after Placements, which sets this field to "fb-banner".
    h.reader->FB_BannerId = c.fbBannerId;
    h.reader->Check_AB = c.checkAB;
    h.CreateDispatcher(); // the dispatcher turns the banners on when it becomes active
    // Long enough for the longest path in the table: a failed fb answer, the admob request that
    // follows, and its answer.
    h.Frames(4);
    EXPECT_EQ(h.Network("fb").Displayed(AdSlot::Banner), c.fbShown);
    EXPECT_EQ(FB_BannerEventHandler::instance->is_baner_on, c.fbShown);
    EXPECT_EQ(h.Network("admob").Displayed(AdSlot::Banner), c.admobShown);
    EXPECT_EQ(h.Loads("admob", AdSlot::Banner), c.admobRequests);
    // One call has to clear both networks, whichever of them holds the banner. The log line below
    // is expected in each row, even where no banner was on display.
    h.Caller().hide_smartbanner();
    EXPECT_FALSE(h.Network("fb").Displayed(AdSlot::Banner));
    EXPECT_FALSE(h.Network("admob").Displayed(AdSlot::Banner));
    EXPECT_TRUE(h.log.Contains("AdViewTest was destroyed!"));
}

// In the third row the network could fill, but the empty placement means it is passed over and
// admob is asked straight away. In the last row the fb failure leads nowhere, because Check_AB
// also bars the fallback.
const BannerCase kBannerCases[] = {
    {"FbLoads", 1.0f, "fb-banner", true, true, false, 0},
    {"FbFailsAdmobTakesOver", 0.0f, "fb-banner", true, false, true, 1},
    {"NoFbPlacementAdmobAtOnce", 1.0f, "", true, false, true, 1},
    {"AdmobOffLeavesNoBanner", 0.0f, "fb-banner", false, false, false, 0},
};

// The case names become part of the test names, and GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Cases, BannerChainTest, ::testing::ValuesIn(kBannerCases),
                         [](const ::testing::TestParamInfo<BannerCase>& info) { return info.param.name; });

TEST(AdmobSwitch, CheckAbFalseKeepsEveryRequestOffTheNetwork)
{
    // Each network would deliver, and neither AllowAll nor Check_AB is touched, so the test also
    // depends on the switch being off in a new reader.
    DispatchHarness h(Fill(1.0f));
    Placements(*h.reader);
    h.CreateDispatcher();
    Adscaller& admob = h.Caller();
    admob.RequestInterstitial();
    admob.RequestVideo();
    admob.request_admob_smartbanner();
    admob.request_admob_mediumrectangle();
    // A few frames pass before counting, so that a request delayed to a later frame would be
    // caught too.
    h.Frames(3);
    for (const AdSlot slot : {AdSlot::Interstitial, AdSlot::Rewarded, AdSlot::Banner, AdSlot::Rectangle})
        EXPECT_EQ(h.Loads("admob", slot), 0);
}

TEST(AdmobRectangle, LoadsHiddenAndShowsOnlyWhenAsked)
{
    DispatchHarness h(Fill(1.0f));
    Placements(*h.reader);
    h.AllowAll();
    h.CreateDispatcher();
    Adscaller& admob = h.Caller();
    admob.request_admob_mediumrectangle();
    // This flag marks a request in flight; it keeps the second call from asking the network again.
    // Once the answer is in, checkisrectangle takes over and the next call shows the ad.
    EXPECT_TRUE(admob.checkingrecad);
    admob.request_admob_mediumrectangle(); // in flight: no second request
    EXPECT_EQ(h.Loads("admob", AdSlot::Rectangle), 1);
    h.Frames(2);
    EXPECT_TRUE(admob.checkisrectangle);
    EXPECT_FALSE(h.Network("admob").Displayed(AdSlot::Rectangle));
    admob.request_admob_mediumrectangle(); // loaded: shows it
    EXPECT_TRUE(h.Network("admob").Displayed(AdSlot::Rectangle));
    host::GameObject* strip = h.networks->Screen().Strip(h.Network("admob"), AdSlot::Rectangle);
    // The strip exists only while the network has something on display, so it is asserted before
    // its size is read; 300 by 250 is the standard medium rectangle.
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetComponent<host::UiRect>()->sizeDelta, (host::Vector2{300.0f, 250.0f}));
    admob.hide_admob_mediumrectangle();
    EXPECT_FALSE(h.Network("admob").Displayed(AdSlot::Rectangle));
}

TEST(SimulatedNetwork, SameSeedSameAnswers)
{
    // Each run builds its own network, clock and recorder. The two transcripts have nothing in
    // common but the settings and the seed 42, so equal answers must come from the seed.
    const auto run = []
    {
        ads::SimulatedNetworkSettings settings = Fill(0.5f).networks[0];
        settings.failures = {{1, "a", "code 1: a"}, {2, "b", "code 2: b"}};
        ads::SimulatedNetwork network("admob", settings, 42);
        struct Recorder : ads::SimulatedAdListener
        {
            std::string answers;
            void OnAdEvent(AdSlot, ads::AdEvent event, std::string_view message) override
            {
                // Writes the answers as one string, such as "L;code 1: a;L;", so a single
                // comparison covers both their kind and their order.
                answers += event == ads::AdEvent::Loaded ? std::string("L") : std::string(message);
                answers += ';';
            }
        } recorder;
        network.SetListener(AdSlot::Interstitial, &recorder);
        host::Time time;
        network.SetTime(&time);
        for (int i = 0; i < 40; ++i)
        {
            network.Load(AdSlot::Interstitial, "p");
            // The network sees the clock through the pointer it was given. The frame has to
            // advance between Load and Deliver, because an answer is not given in the frame of its
            // request.
            time.frameCount += 1;
            network.Deliver();
        }
        return recorder.answers;
    };
    const std::string first = run();
    EXPECT_EQ(first, run());
    // Two equal transcripts would prove little if all answers were alike, so a load and both kinds
    // of failure must occur among the forty.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find("code 1: a"), std::string::npos);
    EXPECT_NE(first.find("code 2: b"), std::string::npos);
}

TEST(SimulatedNetwork, AnswersComeOnALaterFrameAfterTheLoadTime)
{
    ads::SimulatedNetworkSettings settings = Fill(1.0f, 0.5f).networks[0];
    ads::SimulatedNetwork network("fb", settings, 1);
    host::Time time;
    time.frameCount = 10;
    network.SetTime(&time);
    network.Load(AdSlot::Banner, "b");
    network.Deliver();
    EXPECT_TRUE(network.IsLoading(AdSlot::Banner)) << "never inside the frame of the call";
    // The frame is now late enough but the time is not: 0.4 is below the load time of 0.5, so the
    // request must still be open.
    time.frameCount = 11;
    time.unscaledTime = 0.4f;
    network.Deliver();
    EXPECT_TRUE(network.IsLoading(AdSlot::Banner));
    // The limit is inclusive: exactly 0.5 is enough, with the frame still at 11.
    time.unscaledTime = 0.5f;
    network.Deliver();
    EXPECT_TRUE(network.IsReady(AdSlot::Banner));
}

} // namespace
} // namespace dispatch_test

namespace dispatch_test
{
namespace
{

struct AdmobLogCase
{
    const char* name;
    float fill;
    // A plain function pointer, so the lambdas in the table cannot capture and must reach
    // everything through the harness they are given.
    void (*act)(DispatchHarness&);
    // Each line must appear somewhere in the log; neither their order nor how often they occur is
    // checked.
    std::vector<const char*> lines;
};

class AdmobLogTest : public ::testing::TestWithParam<AdmobLogCase>
{
};

TEST_P(AdmobLogTest, LogsEachEventAsItStands)
{
    const AdmobLogCase& c = GetParam();
    ads::SimulatedAdSettings settings = Fill(0.0f);
    settings.Find("admob")->fillRate = c.fill;
    DispatchHarness h(settings);
    Placements(*h.reader);
    h.AllowAll();
    h.CreateDispatcher();
    h.Frames(3);
    // The preloads made during start-up log events as well. Running a few frames and then clearing
    // the log makes sure a line found later comes from act.
    h.log.Clear();
    c.act(h);
    for (const char* line : c.lines)
        EXPECT_TRUE(h.log.Contains(line)) << line;
}

const AdmobLogCase kAdmobLogCases[] = {
    {"VideoLoadedShownClosed",
     1.0f,
     [](DispatchHarness& h)
     {
         h.Caller().RequestVideo();
         h.Frames(2);
         h.Caller().show_AdmobVideo();
         h.Frames(2);
         h.Press(ads::SimulatedAdScreen::kCloseButtonName);
         h.Frames(2);
     },
     {"HandleVideoLoaded admob event received.", "HandleVideoOpened admob event received",
      "HandleVideoClosed admob event received"}},
    {"VideoFailed",
     0.0f,
     [](DispatchHarness& h)
     {
         h.Caller().RequestVideo();
         h.Frames(2);
     },
     {"HandleVideoFailedToLoad admob event received with message: code 3: No fill"}},
    {"BannerLoaded",
     1.0f,
     [](DispatchHarness& h)
     {
         // The start-up has already brought a banner in through the fallback. Clearing the loaded
         // and in-flight flags makes the next call a new request with a new load event.
         h.Caller().checkisbanner = false;
         h.Caller().checkingbanad = false;
         h.Caller().request_admob_smartbanner();
         h.Frames(2);
     },
     {"HandleAdLoaded event received."}},
    {"BannerFailed",
     0.0f,
     [](DispatchHarness& h)
     {
         h.Caller().request_admob_smartbanner();
         h.Frames(2);
     },
     {"HandleFailedToReceiveAd event received with message: code 3: No fill"}},
    {"FbAdaptersGoing",
     1.0f,
     [](DispatchHarness& h)
     {
         // Destroying the adapter accounts for the first line; the second comes from
         // hide_smartbanner, which takes the banner view down.
         h.world->Destroy(FBEventHandler::instance.Get());
         h.Caller().hide_smartbanner();
         h.Frames(1);
     },
     {"InterstitialAdTest was destroyed!", "AdViewTest was destroyed!"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AdmobLogTest, ::testing::ValuesIn(kAdmobLogCases),
                         [](const ::testing::TestParamInfo<AdmobLogCase>& info) { return info.param.name; });

} // namespace
} // namespace dispatch_test

namespace dispatch_test
{
namespace
{

TEST(StartInterstitial, TheReadersFbAdRunsOnTheSimulatedNetwork)
{
    DispatchHarness h(With("fb", 1.0f, {"fb-first"}));
    Placements(*h.reader);
    // No dispatcher is created here: the reader loads this ad itself, in the StartInterstitial
    // slot, which is separate from the one the adapter uses.
    h.reader->load_fbadfirst();
    h.Frames(4);
    EXPECT_EQ(h.LogCount("Interstitial ad fb failed to load with error: code 3: No fill"), 1);
    EXPECT_EQ(h.LogCount("Interstitial ad fb loaded."), 1);
    // "fb-first" is refused, so the second placement delivers, with one failure and one load in
    // the log.
    EXPECT_EQ(h.Network("fb").Placement(AdSlot::StartInterstitial), "fb-second");
    EXPECT_EQ(h.CardNetwork(), "fb") << "shown at once when it loads";
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_EQ(h.LogCount("Interstitial ad did close."), 1);
    // Closing must also release the reader's ad object, not merely take the card off the screen.
    EXPECT_EQ(h.reader->interstitialAd, nullptr);
}

} // namespace
} // namespace dispatch_test

namespace dispatch_test
{
namespace
{

TEST(AdmobVideo, ACompletedVideoPaysOnceAndIsUsedUp)
{
    DispatchHarness h(With("admob", 1.0f));
    Placements(*h.reader);
    h.AllowAll();
    h.List(3, "admob");
    h.CreateDispatcher();
    int paid = 0;
    MainAdsManagerController::SubscribeVideoComplete([&] { ++paid; });
    // This first call cannot show anything; its effect is the request, which the following frames
    // answer.
    h.Manager().show_AD_Video(); // not loaded yet: asked to load
    h.Frames(2);
    ASSERT_TRUE(h.Caller().checkisvideo);
    h.Manager().show_AD_Video();
    // The flag falls as soon as the video is shown. If it stayed set, a later walk would take the
    // used video for a loaded one and request nothing.
    EXPECT_FALSE(h.Caller().checkisvideo) << "a shown video is no longer counted as loaded";
    h.RunReal(1.2f);
    ASSERT_TRUE(h.Press(ads::SimulatedAdScreen::kCloseButtonName));
    h.Frames(2);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(h.LogCount("Manager Controller Give Reward."), 1);
    h.Manager().show_AD_Video(); // the next walk asks for a new video instead of stopping at nothing
    // Two loads in total, one from the first walk and one from this one, so neither showing nor
    // closing the video has requested another.
    EXPECT_EQ(h.Loads("admob", AdSlot::Rewarded), 2);
}

} // namespace
} // namespace dispatch_test
