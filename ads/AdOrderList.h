#pragma once
// AdOrderList: the rows of the network order table in their stored order.
//
// Row order matters: the dispatcher takes the first row that matches a list and a position, and rows
// of a list that was replaced later sit behind those of lists replaced earlier. Owned by the
// AdOrderHandler. Main thread only.

#include "ads/AdOrderData.h"

#include <utility>
#include <vector>

class AdOrderList
{
public:
    std::vector<AdOrderData> ad_list;

    void add_Addata(AdOrderData data) { ad_list.push_back(std::move(data)); }
};
