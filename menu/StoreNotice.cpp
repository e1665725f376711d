// StoreNotice: the menu's line about progress that cannot be saved.
#include "menu/StoreNotice.h"

#include "menu/MenuWidgets.h"

#include "game/ProgressStore.h"

#include "host/core/GameObject.h"
#include "host/ui/Text.h"

void StoreNotice::Update()
{
    host::Text* text = label.Get();
    if (text == nullptr)
        return;
    const std::string_view problem = game::ProgressStore::Problem();
    if (text->text != problem) // assigned only when it changes: a frame allocates nothing
        text->text.assign(problem);
}

namespace menu
{

void BuildStoreNotice(host::GameObject& canvas)
{
    constexpr host::Color kWarning{1.0f, 0.55f, 0.45f, 1.0f};
    host::Text& text = MakeLabel(canvas, "StoreNoticeText", "", {{0.5f, 0.0f}, {0.0f, 12.0f}, {1200.0f, 24.0f}},
                                 20, kWarning);
    auto& notice = text.GetGameObject().AddComponent<StoreNotice>();
    notice.label = host::Handle<host::Text>(&text);
    notice.Update(); // right from the first frame
}

} // namespace menu
