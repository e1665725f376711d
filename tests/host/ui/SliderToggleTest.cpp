/*
 * Pins down when sliders and toggles call their listeners and which values they may hold. Values
 * set by code change the state silently, while Drag, DragNormalized and Click stand for the user
 * and do notify. The slider tests share a fixture whose listener appends to a vector, so both the
 * number of calls and the values passed can be compared.
 */
#include "host/core/World.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

struct VolumeSlider : testing::Test
{
    VolumeSlider() : slider(world.CreateObject("Volume").AddComponent<host::Slider>())
    {
        slider.onValueChanged.AddListener([this](float v) { heard.push_back(v); });
    }
    // Declared before slider because members are built in declaration order, and slider's
    // initialiser already creates its object in this world.
    host::World world;
    host::Slider& slider;
    std::vector<float> heard;
};

TEST_F(VolumeSlider, ValuesSetByCodeDoNotReachTheListeners)
{
    slider.SetValue(0.7f);
    slider.SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.3f);
    EXPECT_TRUE(heard.empty()) << "restoring the stored volume must not write it back";
}

TEST_F(VolumeSlider, ADragTellsTheListenersTheNewValueOnlyWhenItChanges)
{
    EXPECT_TRUE(slider.Drag(0.25f));
    EXPECT_FALSE(slider.Drag(0.25f)) << "no change, no call";
    // The range is still the default one, so 7 is cut to 1, and that differs from 0.25 and counts
    // as a change.
    EXPECT_TRUE(slider.Drag(7.0f));
    EXPECT_EQ(heard, (std::vector<float>{0.25f, 1.0f})) << "the listener hears the clamped value";
    EXPECT_TRUE(slider.DragNormalized(0.5f));
    EXPECT_FLOAT_EQ(heard.back(), 0.5f);
}

TEST_F(VolumeSlider, AHiddenOrLockedSliderRefusesDrags)
{
    slider.interactable = false;
    EXPECT_FALSE(slider.Drag(0.5f));
    // Each lock is undone before the next is applied, so every refusal below has a single cause.
    slider.interactable = true;
    slider.GetGameObject().SetActive(false);
    EXPECT_FALSE(slider.Drag(0.5f));
    slider.GetGameObject().SetActive(true);
    slider.SetEnabled(false);
    EXPECT_FALSE(slider.Drag(0.5f));
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST_F(VolumeSlider, ValuesStayInTheRangeAndOnWholeNumbersWhenAsked)
{
    struct Case
    {
        float min;
        float max;
        bool whole;
        float set;
        float expected;
    };
    // Halves go to the even number: 3.5 gives 4 but 2.5 gives 2. In the range 0.5 to 3.5 a set of
    // 0 must give 1, the smallest whole number inside, since 0 lies below the minimum. A reversed
    // range and NaN must also give a defined value.
    for (const Case c :
         {Case{0, 1, false, -0.5f, 0.0f}, Case{0, 1, false, 0.42f, 0.42f}, Case{0, 10, true, 3.5f, 4.0f},
          Case{0, 10, true, 2.5f, 2.0f}, Case{0, 10, true, 10.4f, 10.0f}, Case{5, 1, false, 0.0f, 1.0f},
          Case{0.5f, 3.5f, true, 0.0f, 1.0f}, Case{0, 1, false, std::nanf(""), 0.0f}})
    {
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.expected)
            << c.min << ".." << c.max << (c.whole ? " whole" : "") << " set " << c.set;
    }
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = false;
    slider.SetValue(8.0f);
    // There is no SetValue after this line, so the stored 8 has to read as 5 through the new limit
    // alone, and 5 of 0..5 normalises to 1.
    slider.maxValue = 5.0f;
    EXPECT_FLOAT_EQ(slider.Value(), 5.0f) << "a narrower range pulls the value in";
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
}

TEST(Toggle, OnlyAClickTellsTheListeners)
{
    host::World world;
    auto& toggle = world.CreateObject("Sound").AddComponent<host::Toggle>();
    std::vector<bool> heard;
    toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(toggle.Click());
    EXPECT_TRUE(toggle.IsOn());
    toggle.interactable = false;
    EXPECT_FALSE(toggle.Click());
    EXPECT_EQ(heard, (std::vector<bool>{true}));
}

} // namespace
