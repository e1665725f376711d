/*
 * Builds the frame's draw list in FrameEnd: canvases first, then the queued boxes and labels on
 * top, then the hand-over to the backend. Box and Label only queue, so they must be called before
 * the FrameEnd that is to show them. The painter holds plain pointers to the fonts owned here and
 * has to be told whenever they are replaced.
 */
#include "host/ui/draw/UiDrawSystem.h"

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/ui/draw/FontAtlas.h"
#include "host/ui/draw/TextLayout.h"

#include <string>

namespace host
{
namespace
{

constexpr float kReferenceHeight = 720.0f; // the canvases' reference height (pixels)

std::unique_ptr<FontAtlas> LoadFont(std::string_view path, int detail = 1)
{
    return FontAtlas::Load(std::string(path), detail);
}

} // namespace

UiDrawSystem::UiDrawSystem(UiDrawBackend* backend)
    : m_backend(backend), m_regular(LoadFont(FontAtlas::kDefaultFontPath)),
      m_bold(LoadFont(FontAtlas::kDefaultBoldPath)), m_painter(m_regular.get(), m_bold.get())
{
    if (m_regular == nullptr)
        LogWarning("UI: no font could be loaded; labels are not drawn");
}

UiDrawSystem::~UiDrawSystem() = default;

int UiDrawSystem::FontDetailFor(float screenHeight)
{
    // The switch comes at 720 * 1.5 = 1080 pixels: a height of 1080 gets kMaxDetail, 1079 gets 1.
    return screenHeight >= kReferenceHeight * 1.5f ? FontAtlas::kMaxDetail : 1;
}

void UiDrawSystem::SetScreenSize(Vector2 size)
{
    m_screenSize = {Mathf::Max(size.x, 1.0f), Mathf::Max(size.y, 1.0f)};
    const int detail = FontDetailFor(m_screenSize.y);
    // Loads fonts only when the detail changes; if the regular font failed to load at the start,
    // it is not tried again here.
    if (m_regular == nullptr || m_regular->Detail() == detail)
        return;
    std::unique_ptr<FontAtlas> regular = LoadFont(FontAtlas::kDefaultFontPath, detail);
    std::unique_ptr<FontAtlas> bold = LoadFont(FontAtlas::kDefaultBoldPath, detail);
    if (regular == nullptr)
        return; // keep the fonts there are
    // The assignment destroys the old atlas, so the painter's pointers are stale until SetFonts
    // below.
    m_regular = std::move(regular);
    if (bold != nullptr)
        m_bold = std::move(bold);
    m_painter.SetFonts(m_regular.get(), m_bold.get());
}

void UiDrawSystem::Box(const Rect& topLeftRect, std::string_view title)
{
    m_overlays.push_back(Overlay{topLeftRect, std::string(title), 12, Color::White(), true});
}

void UiDrawSystem::Label(const Rect& topLeftRect, std::string_view text, int fontSize, Color color)
{
    m_overlays.push_back(Overlay{topLeftRect, std::string(text), fontSize, color, false});
}

void UiDrawSystem::FrameEnd(World& world)
{
    // Cleared here rather than after drawing, so LastFrame stays readable between frames.
    m_list.Clear();
    m_painter.Paint(world, m_screenSize, m_pointers, m_list);
    for (const Overlay& o : m_overlays)
    {
        // Flips from top-left to bottom-left origin: on a 720 high screen, y 10 with height 30
        // becomes 680.
        const Rect rect{o.rect.x, m_screenSize.y - o.rect.y - o.rect.height, o.rect.width, o.rect.height};
        if (o.box)
            m_list.AddQuad(rect, Rect{0.0f, 0.0f, 1.0f, 1.0f}, Color{0.0f, 0.0f, 0.0f, 0.55f}, nullptr);
        if (m_regular != nullptr && !o.text.empty())
        {
            const TextRun run{o.text, o.color, false, false};
            LayoutText(std::span<const TextRun>(&run, 1), rect, static_cast<float>(o.fontSize),
                       o.box ? TextAnchor::UpperCenter : TextAnchor::UpperLeft, *m_regular, m_bold.get(),
                       m_list);
        }
    }
    m_overlays.clear();
    if (m_backend != nullptr)
        m_backend->DrawUi(m_list, m_screenSize);
}

} // namespace host
