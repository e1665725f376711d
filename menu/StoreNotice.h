#pragma once
// StoreNotice: a small line on the menu canvas that tells the player when progress is not being
// kept (a read-only or full disk, an unusable save file), in the store's own words, and is empty
// while every write lands. Follows the store every frame; does not own the label. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"

namespace host
{
class GameObject;
class Text;
} // namespace host

class StoreNotice : public host::ComponentOf<StoreNotice>
{
public:
    host::Handle<host::Text> label;

    void Update() override;
};

namespace menu
{
// Adds the notice line ("StoreNoticeText") along the bottom edge of canvas.
void BuildStoreNotice(host::GameObject& canvas);
} // namespace menu
