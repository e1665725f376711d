// GarageCaption: name and line-up position of the car on show.
#include "menu/GarageCaption.h"

#include "menu/MainMenuScript_734.h"

#include "game/CarData.h"

#include "host/ui/Text.h"

#include <string>

void GarageCaption::Update()
{
    const MainMenuScript_734* controller = menu.Get();
    if (controller == nullptr)
        return;
    if (host::Text* label = carName.Get())
    {
        // ActivateCar resets this handle when the current index has no car, which leaves the name
        // empty instead of showing the previous car's.
        const CarData* data = controller->m_carData.Get();
        label->text = data ? data->Name : std::string();
    }
    // The index counts from 0, so car 1 of 8 reads "Car 2 of 8".
    if (host::Text* label = position.Get())
        label->text = "Car " + std::to_string(controller->m_currentCar + 1) + " of " +
                      std::to_string(controller->m_Cars.size());
}
