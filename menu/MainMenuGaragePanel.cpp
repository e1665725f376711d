// MainMenuGaragePanel: the garage's controls over the turntable.
#include "menu/MainMenuParts.h"

#include "menu/FreeModeDrive.h"
#include "menu/GarageCaption.h"

#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

#include <string>

namespace menu
{

// Creates the controls and hands their handles to the menu, the caption and the free-mode
// component, which fill them in later. The number of paint buttons is fixed here, so paintButtons
// must cover the car with the most paints, or its last ones cannot be reached.
void BuildGaragePanel(host::GameObject& canvas, MainMenuScript_734& menu, FreeModeDrive& freeMode,
                      int paintButtons)
{
    const MenuHandle m(&menu);
    // No backdrop: the turning car in the middle of the screen is the point of this panel.
    host::GameObject& panel = MakePanel(canvas, "GaragePanel", false);
    // The slot must agree with FreeModeDrive::kGaragePanel, which is compared with the menu's
    // current panel to decide whether the drive button may show.
    menu.m_Panels[5] = panel.GetHandle();
    MakeLabel(panel, "GarageTitle", "<b>GARAGE</b>", {{0.0f, 1.0f}, {150.0f, -46.0f}, {260.0f, 70.0f}}, 46,
              theme::kTitle);

    // Both caption labels start empty because GarageCaption writes them in its Update.
    auto& caption = panel.AddComponent<GarageCaption>();
    caption.menu = m;
    caption.carName = host::Handle<host::Text>(
        &MakeLabel(panel, "CarNameText", "", {{0.5f, 1.0f}, {0.0f, -115.0f}, {700.0f, 70.0f}}, 54));
    caption.position = host::Handle<host::Text>(&MakeLabel(panel, "CarPositionText", "",
                                                           {{0.5f, 1.0f}, {0.0f, -165.0f}, {500.0f, 40.0f}},
                                                           26, {1.0f, 1.0f, 1.0f, 0.75f}));

    MakeButton(panel, "PrevCarButton", "<", {{0.0f, 0.5f}, {95.0f, 30.0f}, {120.0f, 120.0f}}, theme::kButton,
               Bind(m, &MainMenuScript_734::CarPre));
    MakeButton(panel, "NextCarButton", ">", {{1.0f, 0.5f}, {-95.0f, 30.0f}, {120.0f, 120.0f}}, theme::kButton,
               Bind(m, &MainMenuScript_734::CarNext));

    // ActivateCar writes the price here for a car still to be bought and clears it for an owned
    // one.
    menu.m_Price = host::Handle<host::Text>(&MakeLabel(
        panel, "PriceText", "", {{0.5f, 0.0f}, {0.0f, 262.0f}, {900.0f, 50.0f}}, 34, theme::kTitle));

    // Paint swatches: the menu colours and shows as many as the car on show has paints.
    menu.btns.clear();
    for (int i = 0; i < paintButtons; ++i)
    {
        // Centres the row with 92 units between middles: 4 buttons land at -138, -46, 46 and 138.
        // At 76 units wide they leave gaps of 16.
        const float x = 92.0f * (static_cast<float>(i) - 0.5f * static_cast<float>(paintButtons - 1));
        host::Button& paint = MakeButton(panel, "PaintButton" + std::to_string(i), "",
                                         {{0.5f, 0.0f}, {x, 185.0f}, {76.0f, 76.0f}}, host::Color::White(),
                                         Bind(m, &MainMenuScript_734::changeTexture, i));
        // The order matters: position i in btns must be the button bound to paint i, because
        // validateTexture colours by position and changeTexture receives the bound number.
        menu.btns.push_back(paint.GetGameObject().GetHandle());
    }

    host::Button& select = MakeButton(panel, "SelectButton", MainMenuScript_734::kSelectLabel,
                                      {{0.5f, 0.0f}, {0.0f, 82.0f}, {300.0f, 96.0f}}, theme::kAccent,
                                      Bind(m, &MainMenuScript_734::SelectOrBuy));
    // SelectOrBuy compares the whole text, so even one added tag would make the button match
    // neither state.
    if (host::Text* label = ButtonLabel(select))
    {
        // The label's text is the button's state ("Select" or "Buy"), so it carries no markup.
        label->text = MainMenuScript_734::kSelectLabel;
        label->fontSize = 44;
        // Without this handle SelectOrBuy would see an empty state and stop after storing the car
        // index.
        menu.m_BtnText = host::Handle<host::Text>(label);
    }

    BackButton(panel, "GarageBackButton", Bind(m, &MainMenuScript_734::Player_back));

    // The callback keeps a handle and looks the component up at each press, so a press after it is
    // gone does nothing.
    const host::Handle<FreeModeDrive> drive(&freeMode);
    host::Button& driveButton = MakeButton(panel, "DriveButton", "Free Drive",
                                           {{1.0f, 0.0f}, {-150.0f, 82.0f}, {250.0f, 96.0f}}, theme::kEasy,
                                           [drive]
                                           {
                                               if (FreeModeDrive* f = drive.Get())
                                                   f->Drive();
                                           });
    // Hidden until free mode is chosen; from then on FreeModeDrive::Update switches it through the
    // handle stored below.
    driveButton.GetGameObject().SetActive(false);
    freeMode.driveButton = driveButton.GetGameObject().GetHandle();
}

} // namespace menu
