// Order lists and flag values of the ad configuration document (see AdDocument.h).
#include "ads/AdDocument.h"

#include "ads/AdLog.h"

#include <algorithm>
#include <string>

namespace ads
{

// One matching letter anywhere is enough, so "first" counts as true while "1" and an empty value
// are false.
bool IsFlagTrue(std::string_view value)
{
    return value.find_first_of("tT") != std::string_view::npos;
}

std::vector<std::string> SplitList(std::string_view value)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;)
    {
        const std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos)
        {
            // The text after the last comma is a piece even when empty: "a," gives "a" and "".
            // Here start may equal the length, which substr accepts.
            pieces.emplace_back(value.substr(start));
            return pieces;
        }
        pieces.emplace_back(value.substr(start, comma - start));
        start = comma + 1;
    }
}

bool ReplaceOrderList(AdOrderHandler& orders, std::int32_t order, std::string_view value)
{
    // Counted before anything is split: a hostile list costs one pass over its text.
    const std::size_t pieces = static_cast<std::size_t>(std::count(value.begin(), value.end(), ',')) + 1;
    // SplitList makes one piece more than there are commas, so 31 commas still pass and 32 are
    // refused.
    if (pieces > kMaxOrderListEntries)
    {
        LogAdException("order list " + std::to_string(order) + " has " + std::to_string(pieces) +
                       " entries, more than " + std::to_string(kMaxOrderListEntries) + "; it is left as it was");
        return false;
    }
    // Must run before the append: rows are matched by list number alone, so erasing afterwards
    // would drop the new ones too.
    std::erase_if(orders.instance.ad_list, [order](const AdOrderData& row) { return row.AdOrder == order; });
    std::int32_t number = 0;
    for (std::string& piece : SplitList(value))
        orders.add_data(order, std::move(piece), number++);
    return true;
}

} // namespace ads
