// CarAvailable: the affordable-car check.
#include "game/cosmetics/CarAvailable.h"

#include "game/CarData.h"
#include "game/CarSelection.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/ui/Text.h"

void CarAvailable::OnEnable()
{
    const CarSelection* spawner = car_a.Get();
    host::Text* notice = ca.Get();
    if (spawner == nullptr || notice == nullptr)
        return;
    const int coins = game::ProgressStore::GetInt(game::keys::TotalCoins);
    for (std::size_t i = 0; i < spawner->m_Cars.size(); ++i)
    {
        const host::GameObject* car = spawner->m_Cars[i].Get();
        const CarData* data = car != nullptr ? car->GetComponent<CarData>() : nullptr;
        // The list position doubles as the number in the "Buy" key, so reordering m_Cars would
        // pair cars with the wrong purchases. Slots without a car or without CarData are passed
        // over, and a price equal to the balance counts as affordable.
        if (data == nullptr || game::ProgressStore::GetInt(game::keys::Buy(static_cast<int>(i))) != 0 ||
            coins < data->price)
            continue;
        notice->text = "New Car is Available";
        notice->GetGameObject().SetActive(true);
        host::Log(host::LogLevel::Info, "Car is available");
    }
}
