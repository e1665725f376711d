#pragma once
// TouchPlates: shows the on-screen driving controls only where touch is the input: once a finger
// (or a press on a plate) has been seen, or from the start in a phone-shaped window (wider than
// 1.9 : 1), and hides them again as soon as a key or a game pad is used. Hiding only fades the
// plates and captions to nothing: the controls stay active and keep feeding their axes and keys, so
// a finger on a hidden plate still steers (and brings the plates back). Checks the input rig's last
// device each frame, changes colours only when the answer changes. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Color.h"

#include <vector>

namespace host
{
class Image;
class Text;
} // namespace host

namespace scenes
{

class TouchPlates : public host::ComponentOf<TouchPlates>
{
public:
    static constexpr float kPhoneAspect = 1.9f;

    // The plates and captions to fade, with the colour each shows when visible.
    void AddImage(host::Image& image);
    void AddText(host::Text& text);

    void Update() override;

    bool Shown() const { return m_shown; }

private:
    template <class T> struct Faded
    {
        host::Handle<T> part;
        host::Color colour;
    };
    void Apply(bool shown);

    std::vector<Faded<host::Image>> m_images;
    std::vector<Faded<host::Text>> m_texts;
    bool m_shown = true;
    bool m_decided = false;
};

} // namespace scenes
