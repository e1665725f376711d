#pragma once
// CarAvailable: the "New Car is Available" notice. Each time it becomes active it looks through the
// car list of the spawner it is given (CarSelection::m_Cars, the car templates by car index) and
// shows the notice when any car not yet bought ("Buy" + index is 0) costs no more than
// "TotalCoins" (car 0 included). It never hides the notice; the notice is authored hidden.
// Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

class CarSelection;
namespace host
{
class Text;
}

class CarAvailable : public host::ComponentOf<CarAvailable>
{
public:
    host::Handle<host::Text> ca;
    host::Handle<CarSelection> car_a;

    void OnEnable() override;
};
