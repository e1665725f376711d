#include "host/ui/draw/UiDrawSystem.h"

#include "host/core/Log.h"
#include "host/core/math/Mathf.h"
#include "host/ui/draw/FontAtlas.h"

#include <string>

namespace host
{
namespace
{

std::unique_ptr<FontAtlas> LoadFont(std::string_view path)
{
    return FontAtlas::Load(std::string(path));
}

} // namespace

UiDrawSystem::UiDrawSystem(UiDrawBackend* backend)
    : m_backend(backend), m_regular(LoadFont(FontAtlas::kDefaultFontPath)), m_bold(LoadFont(FontAtlas::kDefaultBoldPath)),
      m_painter(m_regular.get(), m_bold.get())
{
    if (m_regular == nullptr)
        LogWarning("UI: no font could be loaded; labels are not drawn");
}

UiDrawSystem::~UiDrawSystem() = default;

void UiDrawSystem::SetScreenSize(Vector2 size)
{
    m_screenSize = {Mathf::Max(size.x, 1.0f), Mathf::Max(size.y, 1.0f)};
}

void UiDrawSystem::FrameEnd(World& world)
{
    m_list.Clear();
    m_painter.Paint(world, m_screenSize, m_pointers, m_list);
    if (m_backend != nullptr)
        m_backend->DrawUi(m_list, m_screenSize);
}

} // namespace host
