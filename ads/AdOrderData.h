#pragma once
// AdOrderData: one row of the network order table: a piece of one order list and its position.
//
// The dispatcher walks these rows to find which network to try next for a placement; the reader
// writes them whenever a configuration copy replaces a list. Plain value; main thread only.

#include <cstdint>
#include <string>

struct AdOrderData
{
    std::int32_t AdOrder = 0;  // list number 0-5 (see AdConfigKeys.h for what each list orders)
    std::string AdOrderName;   // one piece of the list: a network token, a tier token or a threshold
    std::int32_t AdNumber = 0; // position of the piece in its list, from 0

    bool operator==(const AdOrderData&) const = default;
};
