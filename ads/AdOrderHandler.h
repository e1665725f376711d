#pragma once
// AdOrderHandler: the network order table the configuration reader fills and the dispatcher reads.
//
// One lives for the whole process as ReaderXMLController::adorderhandler. Main thread only.

#include "ads/AdOrderList.h"

#include <cstdint>
#include <string>

class AdOrderHandler
{
public:
    AdOrderList instance;

    // Appends one row (list number, piece, position in the list).
    void add_data(std::int32_t order, std::string name, std::int32_t number)
    {
        instance.add_Addata(AdOrderData{order, std::move(name), number});
    }
};
