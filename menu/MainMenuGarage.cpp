// MainMenuScript_734: the garage — showing, browsing, buying, selecting and painting cars.
#include "menu/MainMenuScript_734.h"

#include "menu/ChangeTextures.h"

#include "game/CarData.h"
#include "game/ProgressKeys.h"
#include "game/ProgressStore.h"

#include "host/core/Log.h"
#include "host/core/math/Color.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

#include <string>

// The negative test comes before the cast, which would turn -1 into a huge index. Callers only
// need to test for null, which covers both a bad index and a dead handle.
host::GameObject* MainMenuScript_734::CarObject(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_Cars.size())
        return nullptr;
    return m_Cars[static_cast<std::size_t>(index)].Get();
}

// Car 0 belongs to the player without any stored record. For the others the Buyed flag is tried
// first, and the progress store decides when it is not set.
bool MainMenuScript_734::IsCarOwned(int index) const
{
    if (index == 0)
        return true;
    if (const host::GameObject* car = CarObject(index))
        if (const CarData* data = car->GetComponent<CarData>(); data != nullptr && data->Buyed)
            return true;
    return game::ProgressStore::GetInt(game::keys::Buy(index)) != 0;
}

// Called after each change of m_currentCar. It hides every car before showing one, so two never
// stand on the turntable together, then brings the record, labels and paint buttons in line with
// the new car.
void MainMenuScript_734::ActivateCar()
{
    for (const host::Handle<host::GameObject>& car : m_Cars)
        if (host::GameObject* object = car.Get())
            object->SetActive(false);
    host::GameObject* current = CarObject(m_currentCar);
    if (current == nullptr)
    {
        host::LogWarning(Describe() + ": there is no garage car " + std::to_string(m_currentCar));
        m_carData.Reset();
        return;
    }
    current->SetActive(true);
    CarData* data = current->GetComponent<CarData>();
    m_carData = host::Handle<CarData>(data);

    host::Text* label = m_BtnText.Get();
    host::Text* price = m_Price.Get();
    // The label text set here is more than a caption: SelectOrBuy reads it back to decide what a
    // press does.
    if (!IsCarOwned(m_currentCar))
    {
        if (label != nullptr)
        {
            label->text = kBuyLabel;
            label->color = host::Color::Red();
        }
        if (price != nullptr)
            price->text = "Need to Buy for price of " + std::to_string(data ? data->price : 0) + "$";
    }
    else
    {
        if (label != nullptr)
        {
            label->text = kSelectLabel;
            label->color = host::Color::Black();
        }
        if (price != nullptr)
            price->text.clear();
        // Remembers stored ownership on the car, so the next IsCarOwned call is answered without
        // the store.
        if (data != nullptr)
            data->Buyed = true;
    }
    validateTexture();
}

void MainMenuScript_734::CarNext()
{
    PlayClick();
    const int count = static_cast<int>(m_Cars.size());
    // With 8 cars, 7 wraps to 0; an empty line-up stays at 0.
    m_currentCar = count == 0 || m_currentCar >= count - 1 ? 0 : m_currentCar + 1;
    ActivateCar();
}

void MainMenuScript_734::CarPre()
{
    PlayClick();
    const int count = static_cast<int>(m_Cars.size());
    // With 8 cars, 0 wraps to 7, and an empty line-up again gives 0.
    m_currentCar = m_currentCar <= 0 ? (count > 0 ? count - 1 : 0) : m_currentCar - 1;
    ActivateCar();
}

// One button serves two jobs, told apart by its text: "Select" moves on to panel 2, while "Buy"
// tries a purchase and stays in the garage. After a purchase the text changes, so a second press
// selects the car.
void MainMenuScript_734::SelectOrBuy()
{
    host::GameObject* car = CarObject(m_currentCar);
    CarData* data = car ? car->GetComponent<CarData>() : nullptr;
    m_carData = host::Handle<CarData>(data);
    // Stored before ownership is looked at: a press on a car the player cannot afford still picks it.
    game::ProgressStore::SetInt(game::keys::CarSelected, m_currentCar);

    host::Text* label = m_BtnText.Get();
    const std::string state = label ? label->text : std::string();
    if (state == kSelectLabel)
    {
        ShowOverlay();
        PlayClick();
        ChangeToSpecific(2);
        return;
    }
    // A missing label yields an empty state and leaves here, which is why the code below may use
    // label without a null test.
    if (state != kBuyLabel)
        return;
    PlayClick();
    const std::string buyKey = game::keys::Buy(m_currentCar);
    // Guards against paying twice when the label still says "Buy" for a car that is already owned.
    if (game::ProgressStore::GetInt(buyKey) != 0 || m_currentCar == 0)
        return;
    const int price = data ? data->price : 0;
    // A price of 500 can be paid with exactly 500 coins, leaving 0; with 499 the popup opens and
    // nothing is taken.
    if (game::ProgressStore::GetInt(game::keys::TotalCoins) < price)
    {
        if (host::GameObject* popup = pai_cash_ni_ha.Get())
            popup->SetActive(true);
        return;
    }
    // The coins and the car change hands together or not at all.
    game::ProgressStore::Batch purchase;
    game::ProgressStore::AddInt(game::keys::TotalCoins, -price);
    game::ProgressStore::SetInt(buyKey, 1);
    // Leaving on failure keeps the label at "Buy" and Buyed unset, so the player can press again.
    if (!purchase.Commit())
    {
        host::LogError(Describe() + ": the purchase of car " + std::to_string(m_currentCar) +
                       " was not stored; the coins stay with the player");
        return;
    }
    // The colour stays red until the car is shown again: only the text says the state.
    label->text = kSelectLabel;
    if (host::Text* priceLine = m_Price.Get())
        priceLine->text.clear();
    if (data != nullptr)
        data->Buyed = true;
}

// A car with 3 paints and 6 buttons shows buttons 0 to 2 and hides 3 to 5. With no car or no
// ChangeTextures the count is 0 and all are hidden.
void MainMenuScript_734::validateTexture()
{
    const host::GameObject* car = CarObject(m_currentCar);
    const ChangeTextures* paints = car ? car->GetComponent<ChangeTextures>() : nullptr;
    const std::size_t count = paints ? paints->textures.size() : 0;
    for (std::size_t i = 0; i < btns.size(); ++i)
    {
        host::GameObject* button = btns[i].Get();
        if (button == nullptr)
            continue;
        const bool used = i < count;
        button->SetActive(used);
        if (used && i < paints->clrs.size())
            if (host::Image* swatch = button->GetComponent<host::Image>())
                swatch->color = paints->clrs[i];
    }
}

// The index is the one BuildGaragePanel bound to the pressed button. Since validateTexture hides
// buttons beyond the car's paints, the visible ones match existing textures.
void MainMenuScript_734::changeTexture(int indx)
{
    const host::GameObject* car = CarObject(m_currentCar);
    if (const ChangeTextures* paints = car ? car->GetComponent<ChangeTextures>() : nullptr)
        paints->Apply(indx);
}
