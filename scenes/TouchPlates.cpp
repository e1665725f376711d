// TouchPlates: on-screen controls shown only for touch.
#include "scenes/TouchPlates.h"

#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "host/ui/Text.h"
#include "host/ui/UiSystem.h"

namespace scenes
{

// Remembers each registered image and text with the colour it has at that moment, and hides it by
// setting alpha to 0. Update derives the wanted state from the last input device and calls Apply
// on the first decision or on a change, so a part should have its final colour when added, and one
// added later keeps its look until the next change.
void TouchPlates::AddImage(host::Image& image)
{
    m_images.push_back({host::Handle<host::Image>(&image), image.color});
}

void TouchPlates::AddText(host::Text& text)
{
    m_texts.push_back({host::Handle<host::Text>(&text), text.color});
}

void TouchPlates::Apply(bool shown)
{
    m_shown = shown;
    m_decided = true;
    for (Faded<host::Image>& image : m_images)
        if (host::Image* i = image.part.Get())
            i->color = shown ? image.colour : host::Color{image.colour.r, image.colour.g, image.colour.b, 0.0f};
    for (Faded<host::Text>& text : m_texts)
        if (host::Text* t = text.part.Get())
            t->color = shown ? text.colour : host::Color{text.colour.r, text.colour.g, text.colour.b, 0.0f};
}

void TouchPlates::Update()
{
    bool shown = m_shown;
    switch (host::Input()->LastDevice())
    {
    case host::InputDevice::Touch:
        shown = true;
        break;
    case host::InputDevice::Keyboard:
    case host::InputDevice::Controller:
        shown = false;
        break;
    case host::InputDevice::Mouse:
        break; // a desktop mouse keeps whatever was showing
    case host::InputDevice::None:
        // Before any input the window's shape decides once: 2340 x 1080 gives 2.17 and shows the
        // plates, 1920 x 1080 gives 1.78 and hides them. A missing UI system leaves the height at
        // 0, which the first test catches before the division.
        if (!m_decided)
        {
            const host::UiSystem* ui = GetWorld().GetSystem<host::UiSystem>();
            const host::Vector2 screen = ui != nullptr ? ui->ScreenSize() : host::Vector2{};
            shown = screen.y > 0.0f && screen.x / screen.y >= kPhoneAspect;
        }
        break;
    }
    if (!m_decided || shown != m_shown)
        Apply(shown);
}

} // namespace scenes
