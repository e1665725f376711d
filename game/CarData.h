#pragma once
// CarData: the record every car carries, in the garage and in the level's spawn list.
//   price  (coins) what the garage asks for the car
//   Name   display name; nothing reads it for behaviour
//   Buyed  owned flag: authored, and set by the menu once the car is shown as owned or bought
// Main thread only.

#include "host/core/Component.h"

#include <string>

class CarData : public host::ComponentOf<CarData>
{
public:
    int price = 0;
    std::string Name;
    bool Buyed = false;
};
