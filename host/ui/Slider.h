#pragma once
// Slider: a value between minValue and maxValue (whole numbers only when wholeNumbers is set).
// Only a user's drag (Drag) tells the listeners of onValueChanged, and only when the value changes;
// code that sets the value (SetValue, SetValueWithoutNotify, as the menu does when it restores the
// stored volume) does not, so restoring a setting never writes it back. The value is kept inside the
// range when the range changes. Main thread only.

#include "host/core/Component.h"
#include "host/ui/UiEvent.h"

namespace host
{

class Slider : public ComponentOf<Slider>
{
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    UiEvent<float> onValueChanged;

    float Value() const { return Constrain(m_value); }
    void SetValue(float value) { m_value = Constrain(value); }
    void SetValueWithoutNotify(float value) { SetValue(value); }
    // Share of the range, 0..1 (0 for an empty range).
    float NormalizedValue() const;

    // A user's drag to value: refused (false) on a slider that is not interactable and enabled on an
    // active object; otherwise sets the value and, if it changed, tells the listeners (true).
    bool Drag(float value);
    bool DragNormalized(float share);

private:
    float Constrain(float value) const;
    float m_value = 0.0f;
};

} // namespace host
