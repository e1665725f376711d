// The document the build ships: enciphered with this tree's phrase, the phrase compiled into the
// reader, and the development rule that it only ever points at this machine.
#include "ReaderTestSupport.h"

#include "ads/AdDocument.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace
{

using reader_test::HarnessOptions;
using reader_test::ReaderHarness;

// Returns the file's bytes unchanged. A file that cannot be opened gives an empty string and no
// error, so the caller has to check for that before using the result.
std::string ShippedCopy()
{
    std::ifstream in(STUNT_AD_SHIPPED_DOCUMENT, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsLocalOrEmpty(const std::string& address)
{
    return address.empty() || address.starts_with("http://127.0.0.1:") ||
           address.starts_with("http://127.0.0.1/");
}

TEST(ShippedDocument, TheReaderReadsTheBuildsOwnCopy)
{
    const std::string shipped = ShippedCopy();
    ASSERT_FALSE(shipped.empty()) << "no shipped copy at " << STUNT_AD_SHIPPED_DOCUMENT;

    HarnessOptions options;
    options.reachability = host::Reachability::NotReachable; // nothing leaves this machine
    ReaderHarness harness(options);
    // The copy has to be in the streaming folder before CreateReader, because the reader reads it
    // as it awakes.
    harness.ShipLocalCopy(shipped);
    host::LogCapture log;
    ReaderXMLController& reader = harness.CreateReader();

    // The reader's "ex-" lines report a document it could not read, so their absence shows that
    // phrase and shipped copy match.
    EXPECT_FALSE(log.ContainsSubstring("ex-"));
    ASSERT_EQ(harness.DispatcherCount(), 1u) << "the offline start ends with the dispatcher";
    EXPECT_EQ(ReaderXMLController::adorderhandler.instance.ad_list.size() > 0, true);

    for (const std::string* address :
         {&reader.Account_UR, &reader.Game_UR, &reader.Fullscreen_AdA, &reader.Fullscreen_AdB,
          &reader.Fullscreen_AdC, &reader.Fullscreen_AdD, &reader.Fullscreen_AdE, &reader.Fullscreen_AdF,
          &reader.ICON_AdA, &reader.ICON_AdB, &reader.ICON_AdC, &reader.ICON_AdD, &reader.ICON_AdE,
          &reader.ICON_AdF, &reader.ICON_AdG, &reader.ICON_AdH, &reader.ICON_AdI, &reader.ICON_AdJ})
        EXPECT_TRUE(IsLocalOrEmpty(*address)) << *address;
}

} // namespace
