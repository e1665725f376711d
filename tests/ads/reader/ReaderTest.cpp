// The reader as a component: start-up, the local copy (file and, on the phone, the file address),
// failures of that copy, the stage chain's offline and final cases, the start interstitial, store
// links, the installed-app test and the splash hook. Online copies are in StageChainTest.cpp.
#include "FakeFbNetwork.h"
#include "ReaderTestSupport.h"

#include "ads/AdPlatform.h"
#include "ads/FbStandInNetwork.h"
#include "ads/NativeBanRunner.h"
#include "host/platform/AppServices.h"
#include "host/platform/PhoneBridge.h"

#include <gtest/gtest.h>

namespace
{

using reader_test::Attributes;
using reader_test::Document;
using reader_test::Encipher;
using reader_test::FakeFbNetwork;
using reader_test::FbAnswer;
using reader_test::HarnessOptions;
using reader_test::ListOf;
using reader_test::Pieces;
using reader_test::ReaderHarness;

// Reachability keeps the harness's own setting, so the chain goes on past the local copy.
HarnessOptions Android()
{
    HarnessOptions options;
    options.platformName = "Android";
    return options;
}

// Without a network the local copy is the only stage, so the reader makes its dispatcher straight
// from it. Platforms other than Android read the copy directly, within the creation of the reader.
HarnessOptions Offline(std::string platform = "LinuxPlayer")
{
    HarnessOptions options;
    options.platformName = std::move(platform);
    options.reachability = host::Reachability::NotReachable;
    return options;
}

// For lines whose end depends on a path or on the parser's wording; LogCapture::Contains is used
// where the full text is known.
bool AnyLineStartsWith(const host::LogCapture& log, std::string_view prefix)
{
    for (const host::LogLine& line : log.Lines())
        if (line.text.starts_with(prefix))
            return true;
    return false;
}

// Names three placements for the start ad but no AO_UR. With a network, the chain therefore moves
// to the account stage and stops there for want of an address.
const Attributes kLocal = {
    {"AdmbBan_ID", "local-banner"}, {"FbInter_ID", "fb-first"},  {"FbInterN_ID", "fb-second"},
    {"FbInterN2_ID", "fb-third"},   {"AO_N", "Stunt Publisher"}, {"Inster_StartAdOrder", "fb,admob"},
};

TEST(ReaderStartUp, OfflineTheLocalCopyAloneConfiguresAndTheDispatcherExists)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader();

    EXPECT_EQ(ReaderXMLController::instance.Get(), &reader);
    EXPECT_EQ(reader.Admobbanner, "local-banner");
    EXPECT_EQ(ListOf(ReaderXMLController::adorderhandler.instance.ad_list, 0), Pieces({"fb", "admob"}));
    // The stage does not move on when there is no network, and kLocalComplete below is not logged
    // for the same reason.
    EXPECT_EQ(reader.type_xml, XMLType::local);
    EXPECT_FALSE(reader.is_ParsingDone);
    EXPECT_TRUE(reader.is_Available_adscallerobj);
    EXPECT_EQ(harness.DispatcherCount(), 1u) << "created right after the first parse";
    EXPECT_FALSE(log.Contains(ReaderXMLController::kLocalComplete));
    EXPECT_EQ(reader.icon_linkKey, "#icon");
    EXPECT_EQ(reader.fullinters_linkKey, "%fulladd");
    EXPECT_EQ(reader.xmlpath, (harness.StreamingDir() / "Data.xml").string());

    // Five seconds is past the 1 s and 3 s delays of the image cache fills, so a count of zero
    // means that none was started.
    harness.RunGameTime(5.0f);
    EXPECT_EQ(harness.DispatcherCount(), 1u);
    EXPECT_EQ(harness.imageCache->iconFills, 0) << "no caching without the online copies";
}

TEST(ReaderStartUp, TheReaderAndItsDispatcherSurviveSceneLoads)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    host::SceneCatalogue catalogue;
    ASSERT_TRUE(catalogue.Add("Next", 1, [](host::World& world) { world.CreateObject("menu"); }));
    harness.World().SetCatalogue(&catalogue);
    ReaderXMLController& reader = harness.CreateReader();
    ASSERT_TRUE(harness.World().LoadScene("Next"));
    harness.RunGameTime(0.1f);
    EXPECT_EQ(ReaderXMLController::instance.Get(), &reader);
    EXPECT_EQ(harness.DispatcherCount(), 1u);
    // The catalogue is declared after the harness and so is destroyed first; the world must not
    // keep a pointer to it.
    harness.World().SetCatalogue(nullptr);
}

TEST(ReaderStartUp, SwitchesStartOffWhateverTheTemplateSays)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({{}});
    ReaderXMLController& reader = harness.CreateReader(
        [](ReaderXMLController& r)
        {
            r.Check_AllOff = true;
            r.Check_AB = true;
            r.Check_AP = true;
        });
    // The document has one element without attributes, and an absent flag keeps its value. The
    // false can therefore only come from start-up itself.
    EXPECT_FALSE(reader.Check_AllOff);
    EXPECT_FALSE(reader.Check_AB);
    EXPECT_FALSE(reader.Check_AP);
}

struct LocalFailureCase
{
    const char* name;
    // Puts the faulty copy in place, or none at all, before the reader is created.
    std::function<void(ReaderHarness&)> ship;
    std::string passPhrase;   // empty: the build's
    std::string expectedLine; // the "ex-" line, or a prefix of it when it ends with '*'
};

// Cases print by name in test output.
void PrintTo(const LocalFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderLocalFailureTest : public ::testing::TestWithParam<LocalFailureCase>
{
};

TEST_P(ReaderLocalFailureTest, LogsExAndStopsWithoutADispatcher)
{
    const LocalFailureCase& c = GetParam();
    ReaderHarness harness(Offline());
    c.ship(harness);
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader(
        [&](ReaderXMLController& r)
        {
            // An empty phrase in the table leaves the reader's own one in place.
            if (!c.passPhrase.empty())
                r.documentPassPhrase = c.passPhrase;
        });
    // Half a second of frames gives a dispatcher made late the chance to appear before it is
    // counted.
    harness.RunGameTime(0.5f);

    // The star is cut off before the comparison, so "ex-*" accepts any line that begins with
    // "ex-".
    if (c.expectedLine.ends_with('*'))
        EXPECT_TRUE(AnyLineStartsWith(log, c.expectedLine.substr(0, c.expectedLine.size() - 1)));
    else
        EXPECT_TRUE(log.Contains(c.expectedLine)) << c.expectedLine;
    EXPECT_EQ(harness.DispatcherCount(), 0u);
    EXPECT_FALSE(reader.is_Available_adscallerobj);
    EXPECT_EQ(reader.type_xml, XMLType::local);
    // The table is static and shared, and a copy that fails to parse applies nothing, so not even
    // the default lists are filled in.
    EXPECT_TRUE(ReaderXMLController::adorderhandler.instance.ad_list.empty());
    EXPECT_EQ(ReaderXMLController::instance.Get(), &reader) << "the reader stays alive";
}

// A fixture enciphered with a fixed phrase, salt and IV, read with another fixed phrase: the same
// outcome on every machine and every run.
std::string FixedForeignCopy()
{
    std::array<std::uint8_t, 32> salt{};
    std::array<std::uint8_t, 32> iv{};
    for (std::size_t i = 0; i < salt.size(); ++i)
    {
        // The values stay within a byte: the salt runs from 1 to 31 * 7 + 1 = 218, the IV from 255
        // down to 255 - 31 * 3 = 162.
        salt[i] = static_cast<std::uint8_t>(i * 7 + 1);
        iv[i] = static_cast<std::uint8_t>(255 - i * 3);
    }
    return EncryptStringSample::StringCipher::EncryptWithSaltAndIvForTesting(Document({kLocal}),
                                                                             "Foreign1Phrase2", salt, iv);
}

// NotBase64 ships readable XML, which is refused all the same: a copy goes through the decipher
// step first and does not reach the parser as written. The cases with "ex-*" leave the parser's
// exact wording open.
const LocalFailureCase kLocalFailures[] = {
    {"NoLocalCopy", [](ReaderHarness&) {}, "", "ex-Could not find file *"},
    {"WrongPassPhrase", [](ReaderHarness& h) { h.ShipLocalCopy(FixedForeignCopy()); }, "Reader9Phrase00",
     "ex-*"},
    {"NotBase64", [](ReaderHarness& h) { h.ShipLocalCopy("<ADDIDs AdmbBan_ID=\"plain\"/>"); }, "",
     "ex-No document element found"},
    {"DeciphersToGarbage", [](ReaderHarness& h) { h.ShipLocalCopy(Encipher("not a document at all")); }, "",
     "ex-*"},
    {"UnclosedRoot", [](ReaderHarness& h) { h.ShipLocalCopy(Encipher("<r><ADDIDs AdmbBan_ID=\"x\"/>")); }, "",
     "ex-*"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReaderLocalFailureTest, ::testing::ValuesIn(kLocalFailures),
                         [](const ::testing::TestParamInfo<LocalFailureCase>& info)
                         { return info.param.name; });

TEST(ReaderStartUp, WrongPassPhraseGivesTheEmptyDocumentsError)
{
    // Pinned: with this fixture and these two phrases the padding check fails, so the parser sees "".
    ReaderHarness harness(Offline());
    harness.ShipLocalCopy(FixedForeignCopy());
    host::LogCapture log;
    harness.CreateReader([](ReaderXMLController& r) { r.documentPassPhrase = "Reader9Phrase00"; });
    EXPECT_TRUE(log.Contains("ex-No document element found"));
}

TEST(ReaderStartUp, OnAndroidTheLocalCopyIsFetchedThroughItsFileAddress)
{
    HarnessOptions options = Offline("Android");
    options.streamingFolderName = "streaming assets #1 %20"; // every character the address must escape
    ReaderHarness harness(options);
    harness.ShipLocalDocument({kLocal});
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader();

    EXPECT_EQ(harness.DispatcherCount(), 0u) << "a fetch completes in a later frame, never inside the call";
    // Off the phone this is a plain path; on it, a web address. Unescaped, the '#' in the folder
    // name would begin a fragment and "%20" would be decoded to a blank, so the fetch would look
    // for another file.
    EXPECT_TRUE(reader.xmlpath.starts_with("file://")) << reader.xmlpath;
    ASSERT_TRUE(harness.RunUntil([&] { return harness.DispatcherCount() == 1; })) << reader.xmlpath;
    EXPECT_EQ(reader.Admobbanner, "local-banner");
    EXPECT_FALSE(log.ContainsSubstring(ReaderXMLController::kFileNotFound));
}

TEST(ReaderStartUp, OnAndroidAMissingLocalCopyIsAFailedFetch)
{
    ReaderHarness harness(Offline("Android"));
    host::LogCapture log;
    harness.CreateReader();
    harness.RunGameTime(0.5f);
    // A failed fetch has its own fixed line. The direct read used on other platforms reports a
    // missing copy with an "ex-" line that names the problem.
    EXPECT_TRUE(log.Contains(ReaderXMLController::kFileNotFound));
    EXPECT_EQ(harness.DispatcherCount(), 0u);
}

TEST(ReaderStartUp, OnAndroidTheFbClientIsInitialisedAndItsFailureLogged)
{
    // Each round has its own harness and log, so the line from the failing start cannot leak into
    // the other round.
    for (const bool fails : {false, true})
    {
        ReaderHarness harness(Offline("Android"));
        harness.ShipLocalDocument({kLocal});
        auto network = std::make_shared<FakeFbNetwork>();
        network->throwOnInitialize = fails;
        host::LogCapture log;
        ReaderXMLController& reader =
            harness.CreateReader([&](ReaderXMLController& r) { r.fbNetwork = network; });
        // Initialize is called while the reader is being created, before any frame has run and
        // before the copy is fetched.
        EXPECT_EQ(network->initialized, 1);
        // The exception's text is logged behind "ex-". Comparing with the loop variable also
        // checks that the good start logs no such line.
        EXPECT_EQ(log.Contains("ex-fb sdk refused to start"), fails);
        EXPECT_EQ(reader.Admobbanner, "") << "the copy is read in a later frame";
        ASSERT_TRUE(harness.RunUntil([&] { return harness.DispatcherCount() == 1; }));
        EXPECT_EQ(reader.Admobbanner, "local-banner") << "a failed start of the network stops nothing";
    }
}

TEST(ReaderStartUp, OffThePhoneTheFbClientIsLeftAlone)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    auto network = std::make_shared<FakeFbNetwork>();
    harness.CreateReader([&](ReaderXMLController& r) { r.fbNetwork = network; });
    EXPECT_EQ(network->initialized, 0);
}

// --- the last stages of the chain, driven directly

// A reader whose chain stopped at the account stage (the local copy names no account copy), so a
// test can hand it any copy for the account or game stage.
class ReaderChainEnd : public ::testing::Test
{
protected:
    // Creates the reader while the network is still reachable, because only then does the chain
    // leave the local stage. The wanted reachability is set afterwards and so affects just the
    // copies a test hands over.
    ReaderXMLController& Start(host::Reachability reachability)
    {
        harness.ShipLocalDocument({kLocal});
        ReaderXMLController& reader = harness.CreateReader();
        EXPECT_TRUE(startLog.Contains(ReaderXMLController::kPathIsNull));
        EXPECT_EQ(reader.type_xml, XMLType::Acount);
        harness.Runtime().Network().overrideReachability = reachability;
        return reader;
    }

    // Declared before the harness so that it already listens while the reader starts, and is
    // destroyed after it.
    host::LogCapture startLog;
    ReaderHarness harness;
};

// Counts how often the reader calls the splash hook; the tests put it on an object tagged
// "Player".
class SplashStandIn : public host::ComponentOf<SplashStandIn>, public ads::NativeBanRunner
{
public:
    int runs = 0;
    void On_NativeBanRun() override { ++runs; }
};

class ThrowingSplash : public host::ComponentOf<ThrowingSplash>, public ads::NativeBanRunner
{
public:
    void On_NativeBanRun() override { throw std::runtime_error("splash gone"); }
};

TEST_F(ReaderChainEnd, GameCopyWhileReachableFinishesTheChain)
{
    ReaderXMLController& reader = Start(host::Reachability::ViaCarrierDataNetwork);
    host::GameObject& player = harness.World().CreateObject("Splash");
    player.SetTag("Player");
    SplashStandIn& splash = player.AddComponent<SplashStandIn>();
    host::LogCapture log;

    // Parsing_Xml treats the text as the copy of the current stage, so setting the stage by hand
    // is what makes this a game copy.
    reader.type_xml = XMLType::Global;
    // CheckAdmb is needed here, or the game copy's video list would be ignored.
    ASSERT_TRUE(reader.Parsing_Xml(Document({{{"CheckAdmb", "t"}, {"Video_AdOrder", "irns"}}})));
    EXPECT_TRUE(reader.is_ParsingDone);
    EXPECT_EQ(splash.runs, 1);
    // With a network the dispatcher is made only at the end of the chain; Start alone leaves none.
    EXPECT_EQ(harness.DispatcherCount(), 1u);
    EXPECT_TRUE(log.Contains(ReaderXMLController::kGlobalComplete));
    EXPECT_EQ(ListOf(ReaderXMLController::adorderhandler.instance.ad_list, 3), Pieces({"irns"}));

    // The image cache fills follow 1 s and 3 s later.
    harness.RunGameTime(0.9f);
    EXPECT_EQ(harness.imageCache->iconFills, 0);
    // 0.9 + 0.2 = 1.1 s, past the icon fill at 1 s and well short of the fullscreen fill.
    harness.RunGameTime(0.2f);
    EXPECT_EQ(harness.imageCache->iconFills, 1);
    EXPECT_EQ(harness.imageCache->fullscreenFills, 0);
    // 1.1 + 2.0 = 3.1 s, just past the fullscreen fill at 3 s.
    harness.RunGameTime(2.0f);
    EXPECT_EQ(harness.imageCache->fullscreenFills, 1);

    // A second final copy (a later call by hand) never makes a second dispatcher.
    ASSERT_TRUE(reader.Parsing_Xml(Document({{}})));
    EXPECT_EQ(harness.DispatcherCount(), 1u);
}

TEST_F(ReaderChainEnd, SplashAbsentOrFailingIsSkipped)
{
    ReaderXMLController& reader = Start(host::Reachability::ViaLocalAreaNetwork);
    host::GameObject& player = harness.World().CreateObject("NotTheSplash");
    player.SetTag("Player");
    player.AddComponent<ThrowingSplash>();
    host::LogCapture log;
    reader.type_xml = XMLType::Global;
    ASSERT_TRUE(reader.Parsing_Xml(Document({{}})));
    EXPECT_TRUE(log.Contains(ReaderXMLController::kGlobalComplete));
    EXPECT_FALSE(AnyLineStartsWith(log, "ex-")) << "a failing splash is ignored, not reported";
    // The rest of the final stage, the dispatcher included, must not depend on the splash.
    EXPECT_EQ(harness.DispatcherCount(), 1u);
}

TEST_F(ReaderChainEnd, NetworkGoneInTheMiddleStopsWithoutADispatcher)
{
    ReaderXMLController& reader = Start(host::Reachability::NotReachable);
    host::LogCapture log;
    for (const XMLType stage : {XMLType::Acount, XMLType::Global})
    {
        // Set by hand for each round, since without a network a finished copy does not advance the
        // stage.
        reader.type_xml = stage;
        ASSERT_TRUE(reader.Parsing_Xml(Document({{{"Inster_ExitAdOrder", "fb"}}})));
        EXPECT_EQ(reader.type_xml, stage) << "no stage moves on";
    }
    EXPECT_FALSE(reader.is_ParsingDone);
    // Differs from a reader that is offline from the start, where the local copy alone brings up
    // the dispatcher. Losing the network later in the chain does not.
    EXPECT_EQ(harness.DispatcherCount(), 0u);
    // The row comes from the account copy. The game copy carries the same list but no CheckAdmb,
    // so its lists are ignored.
    EXPECT_EQ(ListOf(ReaderXMLController::adorderhandler.instance.ad_list, 2), Pieces({"fb"}))
        << "what was read stays in force";
    EXPECT_FALSE(log.Contains(ReaderXMLController::kAccountComplete));
    EXPECT_FALSE(log.Contains(ReaderXMLController::kGlobalComplete));
}

TEST_F(ReaderChainEnd, ParseFailureOfAHandedCopyIsReportedAndChangesNothing)
{
    ReaderXMLController& reader = Start(host::Reachability::ViaLocalAreaNetwork);
    host::LogCapture log;
    // A copy of the table, not a reference, so that a change made by the failing call would show.
    const auto before = ReaderXMLController::adorderhandler.instance.ad_list;
    reader.type_xml = XMLType::Global;
    EXPECT_FALSE(reader.Parsing_Xml("<r><ADDIDs"));
    EXPECT_TRUE(AnyLineStartsWith(log, "ex-"));
    // The text is parsed completely before any of it is applied, so a broken copy cannot leave
    // half of its values behind.
    EXPECT_EQ(ReaderXMLController::adorderhandler.instance.ad_list, before);
    EXPECT_EQ(reader.Admobbanner, "local-banner");
    EXPECT_FALSE(reader.is_ParsingDone);
}

TEST(ReaderDispatcher, WithoutATemplateTheCreationIsReported)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader([](ReaderXMLController& r) { r.AdsCaller.Reset(); });
    EXPECT_TRUE(log.Contains("ex-the AdsCaller template is not assigned"));
    EXPECT_TRUE(reader.is_Available_adscallerobj) << "the guard is set before the attempt, as once per run";

    // The loaders' own call (start_adscallerobj) works once the template is there.
    reader.AdsCaller = harness.adsCallerTemplate->GetHandle();
    // The availability flag is already true at this point, and the call creates the dispatcher all
    // the same. The guard therefore belongs to the reader's own attempt, not to this method.
    reader.start_adscallerobj();
    EXPECT_EQ(harness.DispatcherCount(), 1u);
}

// --- start interstitial of the network "fb"

struct StartAdCase
{
    const char* name;
    // Handed to the network as its answers, one for each load.
    std::vector<FbAnswer> script;
    std::vector<std::string> placements; // asked for, in order
    std::vector<std::string> lines;      // logged, in order, among the start ad's lines
    // Number of times the network really showed an ad, 0 when no placement filled.
    int shown;
};

// Cases print by name in test output.
void PrintTo(const StartAdCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReaderStartAdTest : public ::testing::TestWithParam<StartAdCase>
{
};

// Picks the start ad's lines by their common beginning, in log order, so that the chain's own
// messages do not disturb the comparison.
std::vector<std::string> StartAdLines(const host::LogCapture& log)
{
    std::vector<std::string> lines;
    for (const host::LogLine& line : log.Lines())
        if (line.text.starts_with("Interstitial ad"))
            lines.push_back(line.text);
    return lines;
}

TEST_P(ReaderStartAdTest, TriesUpToThreePlacementsAfterTheLocalCopy)
{
    const StartAdCase& c = GetParam();
    ReaderHarness harness(Android());
    harness.ShipLocalDocument({kLocal}); // no account address: the chain stops, the start ad does not
    auto network = std::make_shared<FakeFbNetwork>();
    network->script.assign(c.script.begin(), c.script.end());
    host::LogCapture log;
    ReaderXMLController& reader =
        harness.CreateReader([&](ReaderXMLController& r) { r.fbNetwork = network; });
    // On Android the copy arrives in a later frame. This line in the log is the point from which
    // the delay below is measured.
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains(ReaderXMLController::kLocalComplete); }));

    harness.RunGameTime(1.4f);
    EXPECT_TRUE(network->placements.empty()) << "the start ad waits 1.5 s of game time";
    // Brings the total to 2.4 s, which leaves 0.9 s after the start of the ad for up to three
    // loads, each answered a frame after it was asked for.
    harness.RunGameTime(1.0f);
    EXPECT_EQ(network->placements, c.placements);
    EXPECT_EQ(StartAdLines(log), c.lines);
    EXPECT_EQ(network->shown, c.shown);
    if (c.shown == 0)
    {
        EXPECT_EQ(reader.interstitialAd, nullptr) << "the last failure disposes the ad";
    }
    else
    {
        // The reader must react to the close by logging it, disposing the ad and dropping its
        // pointer. The ad counts as disposed whether it was told so or no longer exists.
        network->CloseLastAd();
        EXPECT_EQ(StartAdLines(log).back(), "Interstitial ad did close.");
        EXPECT_EQ(reader.interstitialAd, nullptr);
        EXPECT_TRUE(network->LastAdDisposed());
    }
}

// AllThreeFail has a Load as its fourth answer. A fourth attempt would use it and show an ad, so a
// count of 0 proves that the reader stops after three.
const StartAdCase kStartAdCases[] = {
    {"AllThreeFail",
     {FbAnswer::Fail, FbAnswer::Fail, FbAnswer::Fail, FbAnswer::Load},
     {"fb-first", "fb-second", "fb-third"},
     {"Interstitial ad fb failed to load with error: no fill for fb-first",
      "Interstitial ad fb failed to load with error: no fill for fb-second",
      "Interstitial ad fb failed to load with error: no fill for fb-third"},
     0},
    {"FirstLoads", {FbAnswer::Load}, {"fb-first"}, {"Interstitial ad fb loaded."}, 1},
    {"SecondLoads",
     {FbAnswer::Fail, FbAnswer::Load},
     {"fb-first", "fb-second"},
     {"Interstitial ad fb failed to load with error: no fill for fb-first", "Interstitial ad fb loaded."},
     1},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReaderStartAdTest, ::testing::ValuesIn(kStartAdCases),
                         [](const ::testing::TestParamInfo<StartAdCase>& info) { return info.param.name; });

TEST(ReaderStartAd, TheStandInNetworkFailsAllThreeAndTheGameGoesOn)
{
    ReaderHarness harness(Android());
    harness.ShipLocalDocument({kLocal});
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader();
    ASSERT_TRUE(harness.RunUntil([&] { return log.Contains(ReaderXMLController::kLocalComplete); }));
    harness.RunGameTime(2.0f);
    const std::string failure =
        std::string("Interstitial ad fb failed to load with error: ") + ads::FbStandInNetwork::kLoadError;
    EXPECT_EQ(StartAdLines(log), std::vector<std::string>(3, failure));
    // Each flag records that the placement before the next one failed. With both set, the third
    // placement was the last one asked for.
    EXPECT_TRUE(reader.firstIDcheck);
    EXPECT_TRUE(reader.secondIDcheck);
    EXPECT_EQ(reader.interstitialAd, nullptr);
}

TEST(ReaderStartAd, NotOnThePhone)
{
    ReaderHarness harness;
    harness.ShipLocalDocument({kLocal});
    auto network = std::make_shared<FakeFbNetwork>();
    ReaderXMLController& reader =
        harness.CreateReader([&](ReaderXMLController& r) { r.fbNetwork = network; });
    // Twice the 1.5 s delay, so a start ad would have been requested by now.
    harness.RunGameTime(3.0f);
    // Calling the method directly makes no request either, so the platform is checked apart from
    // the timed start.
    reader.show_startappadd();
    harness.RunGameTime(0.1f);
    EXPECT_TRUE(network->placements.empty());
}

TEST(ReaderStartAd, PlacementFollowsTheFailureFlags)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    ReaderXMLController& reader = harness.CreateReader();
    // No flag set selects the first placement, the first flag alone the second, and both flags the
    // third. The start ad's retries rest on this order.
    EXPECT_EQ(reader.get_fbid(), "fb-first");
    reader.firstIDcheck = true;
    EXPECT_EQ(reader.get_fbid(), "fb-second");
    reader.secondIDcheck = true;
    EXPECT_EQ(reader.get_fbid(), "fb-third");
}

// --- links, installed apps, package names

TEST(ReaderLinks, StoreLinksForThePublisherAndThisApp)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    ReaderXMLController& reader = harness.CreateReader();
    reader.moreapps_Link();
    reader.rateus_Link();
    // The publisher name goes into the link as AO_N gave it, with its blank not escaped.
    EXPECT_EQ(harness.Runtime().App().OpenedLinks(),
              (std::vector<std::string>{"market://search?q=pub:Stunt Publisher",
                                        "market://details?id=com.example.stuntdrive.test"}));
}

TEST(ReaderLinks, InstalledAppsAreAskedOfThePhoneOnlyOnThePhone)
{
    for (const char* platform : {"Android", "LinuxPlayer"})
    {
        HarnessOptions options = Offline(platform);
        options.installedPackages = {"com.example.have"};
        ReaderHarness harness(options);
        harness.ShipLocalDocument({kLocal});
        ReaderXMLController& reader = harness.CreateReader();
        // Drops what start-up may have asked of the phone, so the two calls counted below are
        // those of the two questions that follow.
        harness.Runtime().Phone().ClearCalls();
        const bool android = std::string_view(platform) == "Android";
        EXPECT_EQ(reader.isapppresent("com.example.have"), android) << platform;
        EXPECT_FALSE(reader.isapppresent("com.example.other")) << platform;
        if (android)
        {
            ASSERT_EQ(harness.Runtime().Phone().Calls().size(), 2u);
            // The arguments are recorded as text: the package name and the flags value 0.
            EXPECT_EQ(harness.Runtime().Phone().Calls()[0],
                      (host::BridgeCall{host::PhoneBridge::kPackageManagerClass,
                                        "getPackageInfo",
                                        {"com.example.have", "0"}}));
        }
        else
        {
            // Off the phone the answer is false without asking, so even a package the harness
            // lists as installed counts as absent.
            EXPECT_TRUE(harness.Runtime().Phone().Calls().empty());
        }
    }
}

TEST(ReaderLinks, PromotedAppsInstalledOnThePhoneAreLeftOut)
{
    HarnessOptions options;
    options.platformName = "Android";
    options.reachability = host::Reachability::NotReachable;
    options.installedPackages = {"com.example.b"};
    ReaderHarness harness(options);
    harness.ShipLocalDocument({kLocal});
    ReaderXMLController& reader = harness.CreateReader();
    // The addresses must be set after the local copy has been applied, because that copy names no
    // images and would clear them.
    ASSERT_TRUE(harness.RunUntil([&] { return harness.DispatcherCount() == 1; }));
    reader.ICON_AdA = "http://127.0.0.1/i/com.example.a.png";
    reader.ICON_AdB = "http://127.0.0.1/i/com.example.b.png";
    // Shares its package with ICON_AdB, so the one installed app removes an entry from each list.
    reader.Fullscreen_AdC = "http://127.0.0.1/f/com.example.b.png";
    reader.add_icon_inList();
    EXPECT_EQ(reader.Iconlist, std::vector<std::string>{"http://127.0.0.1/i/com.example.a.png"});
    EXPECT_TRUE(reader.FullInst_list.empty());
}

TEST(ReaderLinks, GetPackageGivesEmptyForNoPackage)
{
    ReaderHarness harness(Offline());
    harness.ShipLocalDocument({kLocal});
    ReaderXMLController& reader = harness.CreateReader();
    EXPECT_EQ(reader.Get_package("http://127.0.0.1/a/com.example.racer.png", "."), "com.example.racer");
    // PackageFromAddress gives nullopt for such an address, and this method turns that into an
    // empty string.
    EXPECT_EQ(reader.Get_package("http://example.com/icon", "."), "");
}

TEST(ReaderLinks, FileAddressesEscapeWhatTheWebClientWouldDecode)
{
    // The third slash is the first character of the path itself. Slashes, dots and hyphens are
    // left as they are.
    EXPECT_EQ(ads::FileAddressOf("/opt/game/streaming-assets/Data.xml"),
              "file:///opt/game/streaming-assets/Data.xml");
    // The percent sign is escaped as well, so a folder really named "%20" becomes "%2520" and
    // decodes back to its own name instead of to a blank.
    EXPECT_EQ(ads::FileAddressOf("/a b/#1/%20/?/Data.xml"), "file:///a%20b/%231/%2520/%3F/Data.xml");
}

} // namespace
