// ScriptFields: the table of fields a script may read.
#include "app/ScriptFields.h"

#include "game/CanvasControl_734.h"
#include "game/LevelManager_734.h"
#include "game/StuntsCalculator.h"
#include "menu/MainMenuScript_734.h"
#include "scenes/LevelHudReadout.h"
#include "vehicle/VehicleController.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Slider.h"

#include <array>

namespace app
{

namespace
{
using Reader = std::optional<double> (*)(const host::GameObject&);

// One row: the names a script uses and the function that fetches the value. The names serve
// matching and messages only; the type inside the reader decides which component is fetched, so
// the two have to be kept in step by hand.
struct Field
{
    std::string_view component;
    std::string_view name;
    Reader read;
};

// Reads field `member` of component T on the object (nullopt without one).
template <typename T, auto Read> std::optional<double> On(const host::GameObject& object)
{
    // An object without the component gives nullopt, which makes ReadField go on to the next row
    // instead of failing.
    const T* component = object.GetComponent<T>();
    if (component == nullptr)
        return std::nullopt;
    // Ints and floats both become double here, so one comparison with a tolerance serves them all.
    return static_cast<double>(Read(*component));
}

// The object's world position, one axis at a time (m).
template <int Axis> std::optional<double> Position(const host::GameObject& object)
{
    // Axis 0 is x, 1 is y and anything else z. There is no nullopt path, so the Transform rows
    // yield a value for any object.
    const host::Vector3 at = object.GetTransform().Position();
    return static_cast<double>(Axis == 0 ? at.x : Axis == 1 ? at.y : at.z);
}

using Car = Kestrel::VehicleController;
// Order matters where names repeat. m_currentPanel belongs to both CanvasControl_734 and
// MainMenuScript_734, and without a component prefix the earlier row whose component the object
// carries wins. m_currentLevel is static, yet its row still needs a LevelManager_734 on the
// object. ReadableFields lists the rows straight from here, so a new row shows up there by itself.
constexpr std::array kFields{
    Field{"Transform", "x", Position<0>},
    Field{"Transform", "y", Position<1>},
    Field{"Transform", "z", Position<2>},
    Field{"VehicleController", "speed", On<Car, [](const Car& c) { return c.speed(); }>},
    Field{"VehicleController", "steerInput", On<Car, [](const Car& c) { return c.steerInput; }>},
    Field{"VehicleController", "throttleInput", On<Car, [](const Car& c) { return c.throttleInput; }>},
    Field{"VehicleController", "brakeInput", On<Car, [](const Car& c) { return c.brakeInput; }>},
    Field{"VehicleController", "handbrakeInput", On<Car, [](const Car& c) { return c.handbrakeInput; }>},
    Field{"LevelManager_734", "CoinsCounter",
          On<LevelManager_734, [](const LevelManager_734& m) { return m.CoinsCounter; }>},
    Field{"LevelManager_734", "optionNumber",
          On<LevelManager_734, [](const LevelManager_734& m) { return m.optionNumber; }>},
    Field{"LevelManager_734", "m_currentCar",
          On<LevelManager_734, [](const LevelManager_734& m) { return m.m_currentCar; }>},
    Field{"LevelManager_734", "m_currentLevel",
          On<LevelManager_734, [](const LevelManager_734&) { return LevelManager_734::m_currentLevel; }>},
    Field{"CanvasControl_734", "m_currentPanel",
          On<CanvasControl_734, [](const CanvasControl_734& c) { return c.m_currentPanel; }>},
    Field{"CanvasControl_734", "t", On<CanvasControl_734, [](const CanvasControl_734& c) { return c.t; }>},
    Field{"CanvasControl_734", "pause",
          On<CanvasControl_734, [](const CanvasControl_734& c) { return c.pause ? 1 : 0; }>},
    Field{"MainMenuScript_734", "m_currentPanel",
          On<MainMenuScript_734, [](const MainMenuScript_734& m) { return m.m_currentPanel; }>},
    Field{"MainMenuScript_734", "m_currentCar",
          On<MainMenuScript_734, [](const MainMenuScript_734& m) { return m.m_currentCar; }>},
    Field{"StuntsCalculator", "TotalJump",
          On<StuntsCalculator, [](const StuntsCalculator& s) { return s.TotalJump; }>},
    Field{"StuntsCalculator", "TotalDrift",
          On<StuntsCalculator, [](const StuntsCalculator& s) { return s.TotalDrift; }>},
    Field{"StuntsCalculator", "TotalFlips",
          On<StuntsCalculator, [](const StuntsCalculator& s) { return s.TotalFlips; }>},
    Field{"StuntsCalculator", "m_earning",
          On<StuntsCalculator, [](const StuntsCalculator& s) { return s.m_earning; }>},
    Field{"LevelHudReadout", "time",
          On<scenes::LevelHudReadout, [](const scenes::LevelHudReadout& r) { return r.ElapsedTime(); }>},
    Field{"Slider", "value", On<host::Slider, [](const host::Slider& s) { return s.Value(); }>},
    Field{"Button", "interactable",
          On<host::Button, [](const host::Button& b) { return b.interactable ? 1 : 0; }>},
};
} // namespace

// Tries the matching rows in table order and returns the first value found. Without one, the
// problem text says whether the name is unknown or only the component is lacking.
FieldReading ReadField(const host::GameObject& object, std::string_view field)
{
    std::string_view component;
    // "Slider.value" becomes the component "Slider" and the field "value". With no dot the
    // component stays empty and rows are matched by field name alone.
    if (const std::size_t dot = field.find('.'); dot != std::string_view::npos)
    {
        component = field.substr(0, dot);
        field = field.substr(dot + 1);
    }
    bool known = false;
    for (const Field& f : kFields)
    {
        if (f.name != field || (!component.empty() && f.component != component))
            continue;
        // Set before the read, so a known name on the wrong object is told apart from a name the
        // table lacks.
        known = true;
        if (std::optional<double> value = f.read(object))
            return {value, {}};
    }
    // field may have lost its prefix above, so the full name is put together again for the
    // messages.
    const std::string asked =
        component.empty() ? std::string(field) : std::string(component) + "." + std::string(field);
    if (!known)
        return {std::nullopt, "no readable field \"" + asked + "\" (readable: " + ReadableFields() + ")"};
    return {std::nullopt, "\"" + object.Name() + "\" has no component with the field \"" + asked + "\""};
}

std::string ReadableFields()
{
    std::string list;
    // The comma goes before each entry but the first, as in "Transform.x, Transform.y".
    for (const Field& f : kFields)
        list += (list.empty() ? "" : ", ") + std::string(f.component) + "." + std::string(f.name);
    return list;
}

} // namespace app
