// The document format on its own: flag values, list encoding, the order table's removal and append
// order, package names from image addresses, and the per-stage rules of every attribute group,
// applied to plain properties the way the reader applies each copy.
#include "ReaderTestSupport.h"

#include "ads/AdConfigKeys.h"
#include "ads/AdDocument.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace
{

using ads::ApplyAdDocument;
using reader_test::Attributes;
using reader_test::Document;
using reader_test::ListOf;
using reader_test::Pieces;

// The test is one search for a 't' or 'T', with no trimming and no list of known words. So " it "
// counts as set, while "yes" and "1" do not, and "false" is off only because it holds no such
// letter.
TEST(AdDocumentFlags, TrueOnlyWithATAnywhere)
{
    const struct
    {
        const char* value;
        bool expected;
    } cases[] = {
        {"true", true}, {"True", true},   {"TRUE", true}, {"t", true}, {" it ", true}, {"yes", false},
        {"1", false},   {"false", false}, {"no", false},  {"", false}, {"F", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ads::IsFlagTrue(c.value), c.expected) << '"' << c.value << '"';
}

// The piece count is the number of commas plus one, so "" still gives one empty piece and ","
// gives two. Nothing is trimmed or dropped, because the position of a piece becomes its index in
// the order table.
TEST(AdDocumentLists, SplitKeepsEveryPieceAsItIs)
{
    const struct
    {
        const char* value;
        std::vector<std::string> pieces;
    } cases[] = {
        {"admob,fb", Pieces({"admob", "fb"})},
        {"admob,,fb", Pieces({"admob", "", "fb"})},
        {"admob, fb", Pieces({"admob", " fb"})}, // a blank is part of the token, which then matches nothing
        {"", Pieces({""})},
        {",", Pieces({"", ""})},
        {"fb,", Pieces({"fb", ""})},
        {"null,fb", Pieces({"null", "fb"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ads::SplitList(c.value), c.pieces) << '"' << c.value << '"';
}

// After the first two calls the table holds a and b of list 0, then c of list 1. The third call
// takes out a and b and appends d, e and f at the end, which leaves c in front.
TEST(AdDocumentLists, ReplacingAListMovesItBehindTheOthers)
{
    AdOrderHandler orders;
    ads::ReplaceOrderList(orders, 0, "a,b");
    ads::ReplaceOrderList(orders, 1, "c");
    ads::ReplaceOrderList(orders, 0, "d,e,f");

    // A row reads list number, name, position. Positions start again at 0 with each replacement.
    const std::vector<AdOrderData> expected = {{1, "c", 0}, {0, "d", 0}, {0, "e", 1}, {0, "f", 2}};
    EXPECT_EQ(orders.instance.ad_list, expected);
}

TEST(AdDocumentLists, AdjacentRowsOfTheReplacedListAreAllRemoved)
{
    // Removing while walking must look at the same position again, or every second row survives.
    AdOrderHandler orders;
    // Four neighbours show the skip. A walk that steps on after each removal would take rows 0 and
    // 2 and leave rows 1 and 3.
    for (int i = 0; i < 4; ++i)
        orders.add_data(3, "x", i);
    // A row of another list shows that only list 3 is cleared. It also ends up in front, since the
    // new row is appended.
    orders.add_data(2, "keep", 0);
    ads::ReplaceOrderList(orders, 3, "y");
    const std::vector<AdOrderData> expected = {{2, "keep", 0}, {3, "y", 0}};
    EXPECT_EQ(orders.instance.ad_list, expected);
}

TEST(AdDocumentLists, AListPastTheCapIsRefusedAndAnOversizedCopyIsNotParsed)
{
    // A 2 MB list of one-letter names: refused after one pass, before anything is split.
    std::string huge = "a";
    // One "a" plus a million times ",a" makes 1000001 entries in 2000001 characters.
    for (int i = 0; i < 1000000; ++i)
        huge += ",a";
    host::LogCapture log;
    AdOrderHandler orders;
    // Two rows must be in the table first, or a refusal that emptied the list could not be told
    // from one that left it alone.
    ASSERT_TRUE(ads::ReplaceOrderList(orders, 0, "admob,fb"));
    EXPECT_FALSE(ads::ReplaceOrderList(orders, 0, huge));
    EXPECT_EQ(orders.instance.ad_list.size(), 2u) << "the list is left as it was";
    EXPECT_TRUE(log.ContainsSubstring("ex-order list 0 has 1000001 entries, more than 32"));
    // 31 commas separate 32 pieces, which is exactly the cap, so the boundary itself is still
    // accepted.
    EXPECT_TRUE(ads::ReplaceOrderList(orders, 0, std::string(31, ',')))
        << "32 entries (empty ones included) are still read";

    // In a document the refused list takes its default, as an absent one would.
    const std::string document = "<r><ADDIDs Inster_StartAdOrder=\"" + std::string(40, ',') + "\"/></r>";
    // The 40 commas above make 41 pieces, past the cap of 32. Only that list is refused; the
    // document itself parses.
    const ads::ParsedDocument parsed = ads::ParseAdDocument(document);
    ASSERT_TRUE(parsed.document) << parsed.error;
    AdConfigProperties properties;
    AdOrderHandler applied;
    // The empty third member is the installed-app test. The document has no CheckAdIcon, so no
    // promotion list is rebuilt here.
    ApplyAdDocument(*parsed.document, XMLType::local, {properties, applied, {}});
    // An empty name in a row could only come from splitting the commas, as no default list holds
    // one.
    for (const AdOrderData& row : applied.instance.ad_list)
        EXPECT_FALSE(row.AdOrderName.empty()) << "list " << row.AdOrder << " holds a default name";

    const ads::ParsedDocument oversized =
        ads::ParseAdDocument("<r>" + std::string(ads::kMaxDocumentBytes, ' ') + "</r>");
    // The tags add 3 + 4 = 7 bytes to kMaxDocumentBytes blanks, so this text is over the limit by
    // that much, and the error gives both sizes.
    EXPECT_FALSE(oversized.document);
    EXPECT_EQ(oversized.error, "document of " + std::to_string(ads::kMaxDocumentBytes + 7) +
                                   " bytes is larger than " + std::to_string(ads::kMaxDocumentBytes));
}

// The name is what stands between the last '/' and the last '.' after it:
// "com.example.trucks.v2.jpeg" loses only ".jpeg". An address without a usable name gives nullopt,
// not an empty string.
TEST(AdDocumentPackages, PackageNameFromTheLastPathSegment)
{
    const struct
    {
        const char* address;
        std::optional<std::string> package;
    } cases[] = {
        {"http://127.0.0.1:8765/ads/images/com.example.racer.png", "com.example.racer"},
        {"https://cdn.example.com/a/b/com.example.trucks.v2.jpeg", "com.example.trucks.v2"},
        {"com.example.racer.png", std::nullopt},        // no '/'
        {"http://127.0.0.1/images/icon", std::nullopt}, // every '.' is in the host
        {"http://cdn.example.com/icon", std::nullopt},
        {"http://cdn.example.com/images/", std::nullopt}, // empty last segment
        {"http://cdn.example.com/.png", std::nullopt},    // nothing before the extension
        {"", std::nullopt},
        // Segments that are no safe file name name no package: the cache could not store them.
        {"http://h/.hidden.png", std::nullopt},
        {"http://h/a%2F..%2Fb.png", std::nullopt},
        {"http://h/a\\..\\b.png", std::nullopt},
        {"http://h/?q=x.png", std::nullopt},
        {"http://h/com example.png", std::nullopt},
        {"http://h/com.example_x-2.png", "com.example_x-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ads::PackageFromAddress(c.address, "."), c.package) << c.address;
    // A name of exactly the limit is still accepted, while 300 letters are past it. Raising
    // kMaxPackageNameLength to 300 or more would break the second check.
    const std::string longest(ads::kMaxPackageNameLength, 'a');
    EXPECT_EQ(ads::PackageFromAddress("http://h/" + longest + ".png", "."), longest);
    EXPECT_EQ(ads::PackageFromAddress("http://h/" + std::string(300, 'a') + ".png", "."), std::nullopt);
}

// --- per-stage rules

struct Step
{
    // The same attribute can act differently by stage, so each step says which copy it plays.
    XMLType stage;
    // One entry for each ADDIDs element, in document order. Two entries make one copy with two
    // elements, not two copies.
    std::vector<Attributes> elements;
};

// Carries what outlives a single copy. All steps of a case run on the same State, so a later copy
// meets the values and rows an earlier one left.
struct State
{
    AdConfigProperties properties;
    AdOrderHandler orders;
    // Package names that count as installed; Apply answers the installed-app test from this set.
    std::set<std::string, std::less<>> installed;
};

// Takes one step the whole way: text is built from the attributes, parsed and applied to the
// State. A failed ASSERT leaves only this helper, so the calling test goes on to its next step and
// its check.
void Apply(State& state, const Step& step)
{
    const ads::ParsedDocument parsed = ads::ParseAdDocument(Document(step.elements));
    ASSERT_TRUE(parsed.document) << parsed.error;
    // Properties and orders are changed in place, and the lambda stands where the reader would ask
    // the phone about a package.
    ApplyAdDocument(*parsed.document, step.stage,
                    {state.properties, state.orders,
                     [&state](const std::string& package) { return state.installed.contains(package); }});
}

struct StageCase
{
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(State&)> before; // starting values, when the case needs some
    // Applied in this order, each on top of the one before.
    std::vector<Step> steps;
    // Runs once, after the last step; values between two steps are not looked at.
    std::function<void(const State&)> check;
};

// Cases print by name in test output.
void PrintTo(const StageCase& c, std::ostream* os)
{
    *os << c.name;
}

// A prefix to which a letter and ".png" are added: with 'A' the package is com.example.iconA. It
// has to stay above kStageCases, since globals in one source file are initialised from top to
// bottom and the table uses it.
const std::string kIcon = "http://127.0.0.1/img/com.example.icon";

// Gives a full promotion set, PakgeA to PakgeJ and FULAdA to FULAdF, sixteen attributes with a
// valid package in every address.
Attributes TenIconsAndFullscreens()
{
    Attributes attributes;
    for (char letter = 'A'; letter <= 'J'; ++letter)
        attributes.emplace_back(std::string("Pakge") + letter, kIcon + letter + ".png");
    // The letter is wrapped in a string because a literal plus a char would move a pointer instead
    // of joining text.
    for (char letter = 'A'; letter <= 'F'; ++letter)
        attributes.emplace_back(std::string("FULAd") + letter,
                                "http://127.0.0.1/full/com.example.full" + std::string(1, letter) + ".png");
    return attributes;
}

// Takes the base by value, so the caller's set is not changed. Names present in both are not
// merged.
Attributes With(Attributes base, const Attributes& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Each row gives name, starting values, steps and check. Where a step's elements read {{}}, the
// copy has one ADDIDs element without attributes, which still clears identifiers and brings in
// default lists.
const StageCase kStageCases[] = {
    {"TwoElementsTheSecondWinsAndLackingIdentifiersBecomeEmpty",
     {},
     {{XMLType::local,
       {{{"AdmbBan_ID", "first-banner"}, {"FbInter_ID", "first-inter"}, {"CheckFull_Pause", "true"}},
        {{"FbInter_ID", "second-inter"}}}}},
     [](const State& s)
     {
         // Elements are applied one after the other to the same properties, so this goes from
         // "first-inter" to "second-inter".
         EXPECT_EQ(s.properties.FB_InterId, "second-inter");
         EXPECT_EQ(s.properties.Admobbanner, "") << "the second element lacks it, so it is cleared";
         EXPECT_TRUE(s.properties.checkFull_Pause) << "an absent flag keeps the first element's value";
     }},
    {"TwoElementsInTheGameCopyBehaveTheSame",
     {},
     {{XMLType::Global, {{{"AO_UR", "http://127.0.0.1/a.xml"}, {"Unity_ID", "u1"}}, {{"Unity_ID", "u2"}}}}},
     [](const State& s)
     {
         EXPECT_EQ(s.properties.UnityId, "u2");
         // The first element had set it to a.xml; the second lacks AO_UR and so empties it, as
         // with the identifiers.
         EXPECT_EQ(s.properties.Account_UR, "");
     }},
    {"AccountCopyIdentifiersAndSwitchesAreIgnoredItsListsApplied",
     [](State& s) { s.properties.AdmobInter = "from-local"; },
     {{XMLType::Acount,
       {{{"AdmbInter_ID", "from-account"},
         {"CheckFull_Exit", "true"},
         {"CheckAdmb", "true"},
         {"GO_UR", "http://127.0.0.1/elsewhere.xml"},
         {"Inster_GPAdOrder", "irns,fb"}}}}},
     [](const State& s)
     {
         // The account copy neither writes nor clears identifiers, so the value set before the
         // step survives.
         EXPECT_EQ(s.properties.AdmobInter, "from-local");
         EXPECT_FALSE(s.properties.checkFull_Exit);
         EXPECT_FALSE(s.properties.checkAdmob);
         EXPECT_EQ(s.properties.Game_UR, "");
         EXPECT_EQ(ListOf(s.orders.instance.ad_list, 1), Pieces({"irns", "fb"}));
         // List 0 is not in this copy and so gets its four default names. Applying the lists of a
         // stage means filling all of them, not just those it names.
         EXPECT_EQ(ListOf(s.orders.instance.ad_list, 0), Pieces({"admob", "unity", "fb", "adcolony"}));
     }},
    {"GameCopyListsIgnoredWithoutCheckAdmob",
     {},
     {{XMLType::local, {{{"Inster_StartAdOrder", "fb"}}}},
      {XMLType::Global, {{{"Inster_StartAdOrder", "irns"}}}},
      {XMLType::Global, {{{"CheckAdmb", "false"}, {"Inster_StartAdOrder", "applovin"}}}}},
     [](const State& s)
     {
         EXPECT_FALSE(s.properties.checkAdmob);
         // Neither game copy opens the gate: one has no CheckAdmb and the other says "false". The
         // local row stays, and no defaults replace it either.
         EXPECT_EQ(ListOf(s.orders.instance.ad_list, 0), Pieces({"fb"}));
     }},
    {"GameCopyWithCheckAdmobReplacesListsAndDefaultsMissingOnes",
     {},
     {{XMLType::local, {{{"Inster_StartAdOrder", "fb"}, {"FPS_AdOrder", "5,6,7"}}}},
      {XMLType::Global, {{{"CheckAdmb", "t"}, {"Inster_StartAdOrder", "irns,applovin"}}}}},
     [](const State& s)
     {
         // The switch is read before the lists of the same copy, so a single game copy can turn it
         // on and have its own orders applied.
         EXPECT_TRUE(s.properties.checkAdmob);
         EXPECT_EQ(ListOf(s.orders.instance.ad_list, 0), Pieces({"irns", "applovin"}));
         // With the gate open, a list the copy does not name falls back to its default. The local
         // "5,6,7" is lost, not kept.
         EXPECT_EQ(ListOf(s.orders.instance.ad_list, 5), Pieces({"12", "22", "27"}));
     }},
    {"LocalCheckAdmbSwitchesGameListsOffWhateverItsValue",
     [](State& s) { s.properties.checkAdmob = true; },
     {{XMLType::local, {{{"CheckAdmb", "true"}}}}},
     [](const State& s) { EXPECT_FALSE(s.properties.checkAdmob); }},
    {"LocalCheckAdIconTurnsCrossPromotionOffWhateverItsValue",
     [](State& s)
     {
         // Both start with values the step must act on or leave alone: the switch has to change,
         // and the "kept" entry has to stay.
         s.properties.checkAdIcon = true;
         s.properties.Iconlist = {"kept"};
     },
     {{XMLType::local, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "true"}})}}},
     [](const State& s)
     {
         EXPECT_FALSE(s.properties.checkAdIcon);
         EXPECT_EQ(s.properties.Iconlist, Pieces({"kept"})) << "the local copy does not rebuild the lists";
     }},
    {"AccountCheckAdIconTrueRebuildsAnyOtherValueDoesNothing",
     {},
     {{XMLType::Acount, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "True"}})}},
      {XMLType::Acount, {{{"CheckAdIcon", "no"}}}}},
     [](const State& s)
     {
         // In the account copy only a value that reads as true does anything, so the second step
         // leaves the switch on.
         EXPECT_TRUE(s.properties.checkAdIcon) << "\"no\" only counts in the game copy";
         // Ten icons plus FULAdA make 11. The second copy clears the single image addresses, but
         // the lists are built only by a rebuild and so keep their entries.
         EXPECT_EQ(s.properties.Iconlist.size(), 11u) << "the lists of the first account copy stay";
     }},
    {"GameCheckAdIconNoEmptiesTheIconsAndTurnsOff",
     {},
     {{XMLType::Global, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "T"}})}},
      {XMLType::Global, {{{"CheckAdIcon", "no"}}}}},
     [](const State& s)
     {
         // In the game copy the word "no" is a command of its own. It turns the switch off, which
         // "false" in the next case does not.
         EXPECT_FALSE(s.properties.checkAdIcon);
         EXPECT_TRUE(s.properties.Iconlist.empty());
         // FULAdB to FULAdF make five; FULAdA is counted among the icons.
         EXPECT_EQ(s.properties.FullInst_list.size(), 5u) << "only the icon list is emptied";
     }},
    {"GameCheckAdIconFalseLeavesBothUnchanged",
     {},
     {{XMLType::Global, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "T"}})}},
      {XMLType::Global, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "false"}})}}},
     [](const State& s)
     {
         // "false" holds no 't' and is not "no" either, so neither branch applies and the first
         // copy's result stands.
         EXPECT_TRUE(s.properties.checkAdIcon);
         EXPECT_EQ(s.properties.Iconlist.size(), 11u);
     }},
    {"GameCheckAdIconTRebuildsFromThisCopysAddresses",
     {},
     {{XMLType::local, {TenIconsAndFullscreens()}},
      {XMLType::Global, {{{"PakgeA", "http://127.0.0.1/img/com.example.only.png"}, {"CheckAdIcon", "T"}}}}},
     [](const State& s)
     {
         EXPECT_TRUE(s.properties.checkAdIcon);
         // The local copy had set all sixteen addresses. The game copy names only PakgeA, which
         // clears the other fifteen before the rebuild, so one icon is left.
         EXPECT_EQ(s.properties.Iconlist, Pieces({"http://127.0.0.1/img/com.example.only.png"}));
         EXPECT_TRUE(s.properties.FullInst_list.empty())
             << "this copy lacks every FULAd, so they became \"\"";
     }},
    {"CheckFullPauseYesIsFalseTRUEIsTrue",
     [](State& s) { s.properties.checkFull_Pause = true; },
     {{XMLType::local, {{{"CheckFull_Pause", "yes"}, {"CheckFull_SFail", "TRUE"}}}}},
     [](const State& s)
     {
         // A flag that is present is written whatever it says: "yes" has no 't' and turns off a
         // switch that began as on. Only an absent flag keeps its value.
         EXPECT_FALSE(s.properties.checkFull_Pause);
         EXPECT_TRUE(s.properties.checkFull_SuccessFail);
     }},
    {"LevelMainAlsoSetsTheMasterSwitch",
     {},
     {{XMLType::Global, {{{"CheckFull_LevelMain", "true"}}}}},
     [](const State& s)
     {
         EXPECT_TRUE(s.properties.checkFull_LevelMain);
         // One attribute writes two properties, so whoever changes how CheckFull_LevelMain is read
         // changes Check_AllOff too.
         EXPECT_TRUE(s.properties.Check_AllOff);
     }},
    {"TierListAbsentEverywhereIsTheDefault",
     {},
     {{XMLType::local, {{{"AdmbBan_ID", "x"}}}},
      {XMLType::Acount, {{}}},
      {XMLType::Global, {{{"CheckAdmb", "t"}}}}},
     [](const State& s) {
         // None of the three copies names list 4. The repeated "all" is kept, as rows are told
         // apart by position and not by name.
         EXPECT_EQ(ListOf(s.orders.instance.ad_list, 4), Pieces({"all", "all", "ap"}));
     }},
    {"EveryListGetsItsDefaultInListOrder",
     {},
     {{XMLType::local, {{}}}},
     [](const State& s)
     {
         const auto& rows = s.orders.instance.ad_list;
         // Lists 0 to 5 have 4, 4, 3, 4, 3 and 3 default names, 21 rows in all. The size is
         // asserted first because front() and back() need a table that is not empty.
         ASSERT_EQ(rows.size(), 4u + 4 + 3 + 4 + 3 + 3);
         EXPECT_EQ(rows.front(), (AdOrderData{0, "admob", 0}));
         // Lists are filled in rising number, so the table ends with the last entry of list 5.
         EXPECT_EQ(rows.back(), (AdOrderData{5, "27", 2}));
         EXPECT_EQ(ListOf(rows, 3), Pieces({"unity", "admob", "adcolony", "applovin"}));
     }},
    {"ListWithAnEmptyMiddlePiece",
     {},
     {{XMLType::local, {{{"Inster_ExitAdOrder", "admob,,fb"}}}}},
     [](const State& s)
     {
         // Whole rows are collected here, since the positions matter: the empty piece takes
         // position 1 and pushes "fb" to 2.
         std::vector<AdOrderData> rows;
         for (const AdOrderData& row : s.orders.instance.ad_list)
             if (row.AdOrder == 2)
                 rows.push_back(row);
         const std::vector<AdOrderData> expected = {{2, "admob", 0}, {2, "", 1}, {2, "fb", 2}};
         EXPECT_EQ(rows, expected);
     }},
    {"EveryPromotedAppInstalledLeavesBothListsEmpty",
     [](State& s)
     {
         // These names must match the packages in TenIconsAndFullscreens: kIcon plus 'A' gives
         // com.example.iconA.
         for (char letter = 'A'; letter <= 'J'; ++letter)
             s.installed.insert(std::string("com.example.icon").append(1, letter));
         for (char letter = 'A'; letter <= 'F'; ++letter)
             s.installed.insert(std::string("com.example.full").append(1, letter));
     },
     {{XMLType::Acount, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "true"}})}}},
     [](const State& s)
     {
         // Having nothing left to promote does not turn the switch off; an empty list and a
         // disabled one are separate states.
         EXPECT_TRUE(s.properties.checkAdIcon);
         EXPECT_TRUE(s.properties.Iconlist.empty());
         EXPECT_TRUE(s.properties.FullInst_list.empty());
     }},
    {"FullscreenAGoesToTheIconsAfterTheTenIcons",
     {},
     {{XMLType::Acount, {With(TenIconsAndFullscreens(), {{"CheckAdIcon", "true"}})}}},
     [](const State& s)
     {
         // The sizes are asserted before the entries are read, because indexing past the end of a
         // vector is undefined.
         ASSERT_EQ(s.properties.Iconlist.size(), 11u);
         EXPECT_EQ(s.properties.Iconlist[0], kIcon + "A.png");
         EXPECT_EQ(s.properties.Iconlist[9], kIcon + "J.png");
         // FULAdA is added to the icons behind PakgeJ, at index 10, so the fullscreen list begins
         // with FULAdB.
         EXPECT_EQ(s.properties.Iconlist[10], "http://127.0.0.1/full/com.example.fullA.png");
         ASSERT_EQ(s.properties.FullInst_list.size(), 5u);
         EXPECT_EQ(s.properties.FullInst_list.front(), "http://127.0.0.1/full/com.example.fullB.png");
     }},
    {"InstalledAppsAndAddressesWithoutPackageAreSkipped",
     [](State& s) { s.installed = {"com.example.iconB"}; },
     {{XMLType::Global,
       {{{"PakgeA", kIcon + "A.png"},
         {"PakgeB", kIcon + "B.png"},
         {"PakgeC", "http://cdn.example.com/noextension"},
         {"PakgeD", ""},
         {"PakgeE", "http://h/.hidden.png"},
         {"PakgeF", "http://h/a%2F..%2Fb.png"},
         {"FULAdB", "http://h/?q=x.png"},
         {"FULAdC", "http://h/full/com.example.fullC.png"},
         {"CheckAdIcon", "true"}}}}},
     [](const State& s)
     {
         // Only A gets through. B is installed, C has no extension, D is empty, E begins with a
         // dot and F holds '%' characters.
         EXPECT_EQ(s.properties.Iconlist, std::vector<std::string>{kIcon + "A.png"});
         EXPECT_EQ(s.properties.FullInst_list, Pieces({"http://h/full/com.example.fullC.png"}))
             << "an address whose package is no safe file name is left out";
     }},
    {"ImageAddressesAreSetInEveryStageAndClearedWhenAbsent",
     {},
     {{XMLType::local, {TenIconsAndFullscreens()}}, {XMLType::Acount, {{{"PakgeC", "http://h/c.d.png"}}}}},
     [](const State& s)
     {
         // The account copy ignores identifiers but does write image addresses. It names only
         // PakgeC, so the fifteen others from the local copy become empty.
         EXPECT_EQ(s.properties.ICON_AdC, "http://h/c.d.png");
         EXPECT_EQ(s.properties.ICON_AdA, "");
         EXPECT_EQ(s.properties.Fullscreen_AdA, "");
     }},
    {"AddressesAreNotTouchedByTheAccountCopy",
     {},
     {{XMLType::local,
       {{{"AO_UR", "http://127.0.0.1/a.xml"}, {"GO_UR", "http://127.0.0.1/g.xml"}, {"AO_N", "Pub"}}}},
      {XMLType::Acount, {{}}}},
     [](const State& s)
     {
         // An account copy without these attributes leaves them alone, unlike the image addresses,
         // so what the local copy named is still there afterwards.
         EXPECT_EQ(s.properties.Account_UR, "http://127.0.0.1/a.xml");
         EXPECT_EQ(s.properties.Game_UR, "http://127.0.0.1/g.xml");
         EXPECT_EQ(s.properties.Account_Name, "Pub");
     }},
};

class AdDocumentStageTest : public ::testing::TestWithParam<StageCase>
{
};

TEST_P(AdDocumentStageTest, AppliesThePerStageRules)
{
    const StageCase& c = GetParam();
    State state;
    // Rows with {} hold an empty std::function, and calling one would throw.
    if (c.before)
        c.before(state);
    // The steps share this State, so their order is part of the case.
    for (const Step& step : c.steps)
        Apply(state, step);
    c.check(state);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdDocumentStageTest, ::testing::ValuesIn(kStageCases),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return info.param.name; });

TEST(AdDocumentParse, OnlyDirectADDIDsChildrenOfAnyRootCount)
{
    const std::string xml = R"(<Whatever AdmbBan_ID="root-attribute">
        <Other AdmbBan_ID="other-element"/>
        <Group><ADDIDs AdmbBan_ID="grandchild"/></Group>
        <addids AdmbBan_ID="wrong-case"/>
        <ADDIDs AdmbRec_ID="rec"/>
    </Whatever>)";
    const ads::ParsedDocument parsed = ads::ParseAdDocument(xml);
    ASSERT_TRUE(parsed.document) << parsed.error;
    AdConfigProperties properties;
    // The start value makes the clearing visible. It also shows that the root, the other element,
    // the grandchild and the lower-case tag do not supply the attribute, as each of them has a
    // different text.
    properties.Admobbanner = "before";
    AdOrderHandler orders;
    // The return value is the number of elements applied, here the single ADDIDs directly under
    // the root.
    EXPECT_EQ(ApplyAdDocument(*parsed.document, XMLType::local, {properties, orders, {}}), 1);
    EXPECT_EQ(properties.AdmobRec, "rec");
    EXPECT_EQ(properties.Admobbanner, "") << "only the one ADDIDs element applies, and it lacks the key";
}

// Misspelt case is no parse error. The names are simply unknown, so the identifier ends up empty
// and the flag keeps its starting value.
TEST(AdDocumentParse, AttributeNamesAreCaseSensitive)
{
    const ads::ParsedDocument parsed =
        ads::ParseAdDocument(R"(<r><ADDIDs admbban_id="x" CheckFull_exit="t"/></r>)");
    ASSERT_TRUE(parsed.document);
    AdConfigProperties properties;
    AdOrderHandler orders;
    ApplyAdDocument(*parsed.document, XMLType::local, {properties, orders, {}});
    EXPECT_EQ(properties.Admobbanner, "");
    EXPECT_FALSE(properties.checkFull_Exit);
}

TEST(AdDocumentParse, FailuresCarryTheParsersDescription)
{
    const struct
    {
        const char* name;
        // A std::string, because the garbage case has a zero byte inside and is built with its
        // length of 6; read as a C string it would end after four bytes.
        std::string text;
    } cases[] = {
        {"empty (what a failed decipher gives)", ""},
        {"plain text", "this is not a document"},
        {"unclosed element", "<r><ADDIDs AdmbBan_ID=\"x\">"},
        {"bad attribute", "<r><ADDIDs AdmbBan_ID=x/></r>"},
        {"garbage bytes", std::string("\x8f\x01\xff<\x00r", 6)},
    };
    for (const auto& c : cases)
    {
        const ads::ParsedDocument parsed = ads::ParseAdDocument(c.text);
        EXPECT_FALSE(parsed.document) << c.name;
        EXPECT_FALSE(parsed.error.empty()) << c.name;
    }
    // The exact wording matters beyond this test: the reader logs it behind "ex-" when a local
    // copy cannot be deciphered.
    EXPECT_EQ(ads::ParseAdDocument("").error, "No document element found");
}

} // namespace
