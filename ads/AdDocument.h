#pragma once
// AdDocument: parsing a deciphered ad configuration document and applying it to the properties and
// the order table under the rules of one stage.
//
// This is the whole document format, kept apart from the scene and the platform so the reader, the
// publisher's tool and the fuzz target run the very same code. Parsing reports failures as values
// (pugixml does not throw); applying never throws on any document, only on running out of memory.
// pugixml stays in the .cpp files: callers hold the parsed document through a forward declaration.
// Main thread only (no shared state, but the game only calls it there).

#include "ads/AdConfigProperties.h"
#include "ads/AdOrderHandler.h"
#include "ads/XMLType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_document;
}

namespace ads
{

// (bytes) The largest deciphered document read; the real ones are a few kilobytes.
inline constexpr std::size_t kMaxDocumentBytes = 64u << 10;
// (bytes) The largest enciphered copy worth deciphering (Base64 of a document of the size above, its
// salt and its vector).
inline constexpr std::size_t kMaxCipherTextBytes = 96u << 10;
// Entries of one order list at most; there are five networks to order.
inline constexpr std::size_t kMaxOrderListEntries = 32;

struct ParsedDocument
{
    std::shared_ptr<const pugi::xml_document> document; // empty when parsing failed
    std::string error;                                  // the parser's description, when it failed
};

// Parses deciphered text as UTF-8 XML. An empty text (what a failed decipher gives) is a failure too:
// a document needs a root element; so is a text past kMaxDocumentBytes.
[[nodiscard]] ParsedDocument ParseAdDocument(std::string_view text);

// Whether the app with this package name is installed on the device.
using IsAppPresentFn = std::function<bool(const std::string& package)>;

struct ApplyTarget
{
    AdConfigProperties& properties;
    AdOrderHandler& orders;
    IsAppPresentFn isAppPresent; // asked when "CheckAdIcon" rebuilds the cross-promotion lists
};

// Applies every "ADDIDs" child of the root, in document order, under the rules of stage. Returns the
// number of elements applied.
int ApplyAdDocument(const pugi::xml_document& document, XMLType stage, const ApplyTarget& target);

// A flag value is true when it holds a "t" or "T" anywhere ("true", "True", "t"; not "yes").
[[nodiscard]] bool IsFlagTrue(std::string_view value);

// Splits a list value at every ','; pieces are kept as they are, blanks and empty pieces included,
// so "" gives one empty piece.
[[nodiscard]] std::vector<std::string> SplitList(std::string_view value);

// Replaces order list `order` by the pieces of value: its old rows go, wherever they were, and the
// new rows are appended behind every other list's rows with positions 0, 1, 2 ... A value of more
// than kMaxOrderListEntries pieces is refused (logged) and the list is left as it was; returns false
// then (a document's refused list counts as absent: it takes the list's default).
bool ReplaceOrderList(AdOrderHandler& orders, std::int32_t order, std::string_view value);

// The promoted app's package name in an image address: the last path segment cut before the last
// endKey in it ("http://host/img/com.example.racer.png" -> "com.example.racer"). None when the
// address has no '/', when the last segment lacks endKey (then an earlier '.' of the host name must not
// count), when the cut leaves nothing, or when the cut is not safe as a file name
// (IsSafePackageFileName): the package name names the image's file in the cache.
[[nodiscard]] std::optional<std::string> PackageFromAddress(std::string_view address,
                                                            std::string_view endKey);

// Longest package name kept (characters).
inline constexpr std::size_t kMaxPackageNameLength = 128;

// True when name may be one file name in the data folder: 1..kMaxPackageNameLength characters of
// letters, digits, '.', '_' and '-', not starting with '.'.
[[nodiscard]] bool IsSafePackageFileName(std::string_view name);

// Rebuilds Iconlist (ICON_AdA..J, then Fullscreen_AdA) and FullInst_list (Fullscreen_AdB..F) from the
// addresses whose app has a package name and is not installed.
void RebuildPromotionLists(AdConfigProperties& properties, const IsAppPresentFn& isAppPresent);

} // namespace ads
