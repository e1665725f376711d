// Copying object templates: World::Instantiate.
#include "host/core/World.h"

#include <unordered_map>

namespace host
{

namespace
{
// Lists each parent before its children, an order Instantiate needs to find a parent's copy
// already made. A child awaiting destruction is left out with its whole subtree.
void CollectPreOrder(const GameObject& object, std::vector<const GameObject*>& out)
{
    out.push_back(&object);
    for (const GameObject* child : object.Children())
        if (!child->IsDestroyPending())
            CollectPreOrder(*child, out);
}
} // namespace

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation)
{
    // The pose is applied once the other overload has returned, so anything that runs during
    // activation there sees the local pose copied from the original.
    GameObject& copy = Instantiate(original, nullptr);
    copy.GetTransform().SetPositionAndRotation(position, rotation);
    return copy;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent)
{
    std::vector<const GameObject*> originals;
    // Taking the list up front also matters when parent lies inside the original's tree: the copy
    // is then added to a child list that was walked, and must not be copied in turn.
    CollectPreOrder(original, originals);

    // Reserve every id of the copy first, so handles copied with the components can be pointed at
    // parts of the copy that do not exist yet.
    auto& table = detail::HandleTable::Instance();
    detail::HandleRemap remap;
    for (const GameObject* o : originals)
    {
        remap[detail::RemapKey(o->m_handle)] = table.Reserve();
        for (const auto& c : o->m_components)
            remap[detail::RemapKey(c->m_handle)] = table.Reserve();
    }

    // A parent decides the scene; without one, the build target wins over the active scene.
    Scene* scene = parent ? parent->m_scene : (m_buildTarget ? m_buildTarget : m_activeScene);
    std::unordered_map<const GameObject*, GameObject*> copies;
    GameObject* root = nullptr;

    // Until this is reset, copying a Handle looks its id up in remap: a handle to a part of the
    // original becomes one to the matching copy, while a handle to anything outside keeps its id.
    detail::g_activeRemap = &remap;
    for (const GameObject* o : originals)
    {
        GameObject* copyParent = o == &original ? parent : copies.at(o->m_parent);
        auto* copy = new GameObject(*this, o->m_name);
        copy->m_handle = remap.at(detail::RemapKey(o->m_handle));
        table.Bind(copy->m_handle, copy);
        copy->m_tag = o->m_tag;
        copy->m_layer = o->m_layer;
        copy->m_activeSelf = o->m_activeSelf;
        copy->m_scene = scene;
        copy->m_transform.m_localPosition = o->m_transform.m_localPosition;
        copy->m_transform.m_localRotation = o->m_transform.m_localRotation;
        copy->m_transform.m_localScale = o->m_transform.m_localScale;
        if (copyParent != nullptr)
        {
            // Linked directly instead of through SetParent, which would refresh activity while the
            // copy is still incomplete.
            copy->m_parent = copyParent;
            copyParent->m_children.push_back(copy);
        }
        m_objects.push_back(copy);
        copy->m_serial = m_nextSerial++;
        IndexName(*copy);
        copies[o] = copy;
        if (root == nullptr)
            root = copy;

        for (const auto& c : o->m_components)
        {
            if (c->m_destroyed)
                continue;
            std::unique_ptr<Component> clone = c->Clone();
            clone->m_owner = copy;
            clone->m_world = this;
            clone->m_frameCallbacks = c->m_frameCallbacks;
            clone->m_handle = remap.at(detail::RemapKey(c->m_handle));
            // Bound as Component*, because Handle::Get casts the untyped pointer back to exactly
            // that type before going on to the derived one.
            table.Bind(clone->m_handle, static_cast<Component*>(clone.get()));
            copy->m_components.push_back(std::move(clone));
        }
    }
    detail::g_activeRemap = nullptr;

    // Ids reserved for components that were skipped stay unbound; give them back.
    for (const auto& [key, id] : remap)
        if (table.Resolve(id) == nullptr)
            table.Release(id);

    // Awake and OnEnable run once the whole copy exists, so they can find each other.
    root->RefreshActiveInHierarchy();
    return *root;
}

} // namespace host
