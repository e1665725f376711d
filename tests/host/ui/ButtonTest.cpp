/*
 * Checks the calls that find and work UI controls by object name: pressing buttons, dragging
 * sliders and finding texts. Several objects may share a name, so the lookups must choose by what
 * is shown, enabled and interactable. Listeners append tags to a vector, which shows which button
 * was pressed and in what order. The last test stacks canvases and checks that a blocking one
 * shuts off those sorted below it.
 */
#include "host/ui/Button.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/ui/Canvas.h"
#include "host/ui/Slider.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Members are initialised in the order they are declared, so world has to stand before the panels
// and the panels before the buttons. The listeners touch pressed only on a press, by which time it
// has been built.
struct Panels : testing::Test
{
    // Two panels with a button of the same name each, as the pause and success panels have "Home".
    Panels()
        : pausePanel(world.CreateObject("pause panel")), successPanel(world.CreateObject("success panel")),
          pauseHome(AddButton(pausePanel, "Home", "pause home")),
          successHome(AddButton(successPanel, "Home", "success home"))
    {
        // Every test therefore starts with the success panel as the only one shown.
        pausePanel.SetActive(false);
    }

    host::Button& AddButton(host::GameObject& panel, const char* name, std::string tag)
    {
        auto& button = world.CreateObject(name, &panel).AddComponent<host::Button>();
        // The tag is captured by copy, as the parameter is gone when the listener runs. It tells
        // apart two buttons that are both named "Home".
        button.onClick.AddListener([this, tag] { pressed.push_back(tag); });
        return button;
    }

    host::World world;
    host::GameObject& pausePanel;
    host::GameObject& successPanel;
    host::Button& pauseHome;
    host::Button& successHome;
    std::vector<std::string> pressed;
};

TEST_F(Panels, PressByNameSkipsButtonsOnHiddenPanels)
{
    // The pause button was created first but its panel is hidden, so the press reaches the success
    // button.
    EXPECT_TRUE(host::UiSystem::PressButton(world, "Home"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"success home"}));

    successPanel.SetActive(false);
    pausePanel.SetActive(true);
    EXPECT_TRUE(host::UiSystem::PressButton(world, "Home"));
    EXPECT_EQ(pressed.back(), "pause home");
}

TEST_F(Panels, PressByNameSkipsLockedAndDisabledButtonsAndSaysWhenNoneIsLeft)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*lock)(host::Button&);
    };
    for (const Case c :
         {Case{"not interactable", [](host::Button& b) { b.interactable = false; }},
          Case{"disabled", [](host::Button& b) { b.SetEnabled(false); }},
          Case{"panel hidden", [](host::Button& b) { b.GetGameObject().Parent()->SetActive(false); }}})
    {
        // Undoes all three locks, so that each case tests its own lock alone. The pause panel
        // stays hidden throughout, which leaves no other "Home" to press.
        successPanel.SetActive(true);
        successHome.interactable = true;
        successHome.SetEnabled(true);
        c.lock(successHome);
        host::LogCapture log;
        EXPECT_FALSE(host::UiSystem::PressButton(world, "Home")) << c.what;
        EXPECT_TRUE(log.ContainsSubstring("no active, interactable button named 'Home'")) << c.what;
    }
    // A refused press must not run the listeners either.
    EXPECT_TRUE(pressed.empty());
    host::LogCapture log;
    EXPECT_FALSE(host::UiSystem::PressButton(world, "Nonexistent"));
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
}

TEST_F(Panels, ListenersRunInOrderAndMayHideTheirOwnPanel)
{
    // Added after the listener from AddButton, so the expected order is the tag, the hiding and
    // then the last entry. Hiding the panel halfway must not cut the remaining listeners off.
    successHome.onClick.AddListener([this] { successPanel.SetActive(false); });
    successHome.onClick.AddListener([this] { pressed.push_back("after hiding"); });
    EXPECT_TRUE(successHome.Press());
    EXPECT_EQ(pressed, (std::vector<std::string>{"success home", "after hiding"}));
    EXPECT_FALSE(successHome.Press()) << "its panel is hidden now";
}

TEST_F(Panels, FindTextPrefersAShownLabelAndStillFindsAHiddenOne)
{
    auto& hidden = world.CreateObject("STARTTime", &pausePanel).AddComponent<host::Text>();
    hidden.text = std::string("3");
    // The hidden label is the only candidate so far, so it is returned rather than null.
    EXPECT_EQ(host::UiSystem::FindText(world, "STARTTime"), &hidden);
    auto& shown = world.CreateObject("STARTTime", &successPanel).AddComponent<host::Text>();
    // The shown label wins although the hidden one was created first.
    EXPECT_EQ(host::UiSystem::FindText(world, "STARTTime"), &shown);
    EXPECT_EQ(host::UiSystem::FindText(world, "Coins"), nullptr);
}

TEST_F(Panels, DragSliderByNameDragsLikeAUser)
{
    auto& slider = world.CreateObject("Volume", &successPanel).AddComponent<host::Slider>();
    // A start value the drag does not produce, so 0.4 can only come from the listener.
    float heard = -1.0f;
    slider.onValueChanged.AddListener([&](float v) { heard = v; });
    EXPECT_TRUE(host::UiSystem::DragSlider(world, "Volume", 0.4f));
    EXPECT_FLOAT_EQ(heard, 0.4f);
    successPanel.SetActive(false);
    host::LogCapture log;
    EXPECT_FALSE(host::UiSystem::DragSlider(world, "Volume", 0.9f));
    EXPECT_EQ(host::UiSystem::FindSlider(world, "Volume"), nullptr);
    // The extra argument lets the search include hidden sliders; without it the same slider is not
    // found.
    EXPECT_EQ(host::UiSystem::FindSlider(world, "Volume", true), &slider);
}

} // namespace

TEST(BlockingCanvas, KeepsButtonsOfLowerCanvasesFromBeingPressedByName)
{
    host::World world;
    std::vector<std::string> pressed;
    // Builds one canvas with a single button under it. The listener copies the button pointer,
    // which stays valid because the callers pass string literals.
    const auto canvasWithButton = [&](const char* canvasName, int order, const char* button)
    {
        host::GameObject& root = world.CreateObject(canvasName);
        auto& canvas = root.AddComponent<host::Canvas>();
        canvas.sortingOrder = order;
        world.CreateObject(button, &root)
            .AddComponent<host::Button>()
            .onClick.AddListener([&pressed, button] { pressed.push_back(button); });
        return &canvas;
    };
    canvasWithButton("scene", 0, "Home");
    host::Canvas* popup = canvasWithButton("popup", 10, "Close");
    host::Canvas* card = canvasWithButton("card", 20, "CardClose");
    // The card has the highest order, 20, so both the scene at 0 and the popup at 10 lie beneath
    // it.
    card->blocksPressesBeneath = true;

    EXPECT_FALSE(host::UiSystem::PressButton(world, "Home"));
    EXPECT_FALSE(host::UiSystem::PressButton(world, "Close")) << "every lower canvas, not just the lowest";
    EXPECT_TRUE(host::UiSystem::BlockedBeneath(world, *world.Find("Home")));
    // The card's own button is not beneath the card, so it is not blocked.
    EXPECT_FALSE(host::UiSystem::BlockedBeneath(world, *world.Find("CardClose")));
    EXPECT_TRUE(host::UiSystem::PressButton(world, "CardClose"));
    card->GetGameObject().SetActive(false); // the card goes: the screen beneath takes presses again
    // The popup at 10 still lies above the scene at 0 but does not block yet: a higher order alone
    // stops nothing.
    EXPECT_TRUE(host::UiSystem::PressButton(world, "Home"));
    popup->blocksPressesBeneath = true;
    EXPECT_TRUE(host::UiSystem::PressButton(world, "Close"))
        << "a blocking canvas's own buttons stay pressable";
    // Three entries for five presses: the two refused ones ran no listener.
    EXPECT_EQ(pressed, (std::vector<std::string>{"CardClose", "Home", "Close"}));
}
