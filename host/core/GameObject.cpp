/*
 * Links scene nodes into a tree and derives inherited state from it. A parent pointer and the
 * parent's child list describe one link from both ends, so reparenting updates both. Changes of
 * activity or parent finish by recomputing the inherited activity, and the World carries out the
 * resulting switch, as it does component attachment and scene moves.
 */
#include "host/core/GameObject.h"

#include "host/core/Log.h"
#include "host/core/World.h"

#include <algorithm>

namespace host
{

namespace detail
{
HandleId IdOf(const GameObject* object) { return object->m_handle; }
} // namespace detail

GameObject::GameObject(World& world, std::string name) : m_transform(*this), m_world(&world), m_name(std::move(name))
{
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer)
{
    if (layer < 0 || layer >= kLayerCount)
    {
        LogError("layer " + std::to_string(layer) + " is outside 0..31 for object " + m_name);
        return;
    }
    m_layer = layer;
    NoteWrite();
}

GameObject* GameObject::Root()
{
    GameObject* object = this;
    while (object->m_parent != nullptr)
        object = object->m_parent;
    return object;
}

// The walk starts at the object itself, so an object counts as its own child; SetParent relies on
// that to refuse making an object its own parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const
{
    for (const GameObject* o = this; o != nullptr; o = o->m_parent)
        if (o == &ancestor)
            return true;
    return false;
}

// Takes one name per round: "Body/Wheel FL" finds Body among the direct children, then Wheel FL
// among Body's. The first match at a level is final, so a later sibling of the same name is not
// tried if the rest of the path fails. An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const
{
    const GameObject* current = this;
    while (!path.empty() && current != nullptr)
    {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const GameObject* child : current->m_children)
            if (child->m_name == name && !child->m_destroyPending)
            {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current == this ? nullptr : current);
}

Component& GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameCallbacks)
{
    component->m_frameCallbacks = frameCallbacks;
    return m_world->AttachComponent(*this, std::move(component));
}

void GameObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    m_activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
    // An object without a scene, or in a template scene, stays inactive whatever its own flag
    // says.
    const bool shouldBe = m_activeSelf && parentActive && m_scene != nullptr && !m_world->IsTemplateScene(m_scene);
    if (shouldBe == m_activeInHierarchy)
        return;
    if (shouldBe)
        m_world->Activate(*this);
    else
        m_world->Deactivate(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays)
{
    if (parent == m_parent)
        return;
    if (parent != nullptr && parent->IsChildOf(*this))
    {
        LogError("cannot parent " + m_name + " under its own descendant " + parent->m_name);
        return;
    }
    // Read before the links change, since the world pose depends on the old ancestors.
    const Vector3 position = m_transform.Position();
    const Quaternion rotation = m_transform.Rotation();
    const Vector3 scale = m_transform.LossyScale();

    if (m_parent != nullptr)
        std::erase(m_parent->m_children, this);
    m_parent = parent;
    m_transform.ForgetWorldPose();
    if (parent != nullptr)
    {
        parent->m_children.push_back(this);
        m_world->MoveToScene(*this, parent->m_scene);
    }

    if (worldPositionStays)
    {
        m_transform.SetPositionAndRotation(position, rotation);
        if (parent != nullptr)
        {
            // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives
            // local scale 0.5. Where the parent's axis is 0, the world value is kept undivided.
            const Vector3 parentScale = parent->m_transform.LossyScale();
            auto ratio = [](float a, float b) { return b == 0.0f ? a : a / b; };
            m_transform.SetLocalScale({ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y),
                                       ratio(scale.z, parentScale.z)});
        }
        else
            m_transform.SetLocalScale(scale);
    }
    RefreshActiveInHierarchy();
}

} // namespace host
