/*
 * Stores a material's shader name and its named parameters in four separate lists: floats,
 * colours, vectors and texture slots. Setters update an entry in place or append it, then raise
 * the change count; getters search the matching list and fall back to a default without adding
 * anything. Names are unique within a list but not across lists, so one name can hold both a float
 * and a colour.
 */
#include "host/render/Material.h"

#include "host/render/Texture.h"

#include <algorithm>

namespace host
{
namespace
{

// Returns a pointer into the vector, good only until the list next grows. Names match exactly,
// including case.
template <class T> T* Find(std::vector<Material::Property<T>>& list, std::string_view name)
{
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &it->value;
}

template <class T> const T* Find(const std::vector<Material::Property<T>>& list, std::string_view name)
{
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.name == name; });
    return it == list.end() ? nullptr : &it->value;
}

// Overwrites the entry of that name if there is one, which keeps names unique; the Find functions
// would never reach a second entry.
template <class T> void Store(std::vector<Material::Property<T>>& list, std::string_view name, T value)
{
    if (T* existing = Find(list, name))
        *existing = value;
    else
        list.push_back({std::string(name), value});
}

} // namespace

std::shared_ptr<Material> Material::Create(std::string name, std::string shader)
{
    return std::make_shared<Material>(std::move(name), std::move(shader));
}

Material::Material(std::string name, std::string shader)
    : m_name(std::move(name)), m_shader(std::move(shader))
{
}

std::shared_ptr<Material> Material::Clone() const
{
    // The member-wise copy duplicates the lists but shares the textures, since the slots hold
    // shared pointers. Later writes to either material's parameters do not reach the other.
    auto copy = std::make_shared<Material>(*this);
    // The copy counts its own writes from 0, so counts of two different materials say nothing
    // about whether their values match.
    copy->m_changeCount = 0;
    return copy;
}

void Material::SetShaderName(std::string shader)
{
    m_shader = std::move(shader);
    ++m_changeCount;
}

Color Material::MainColor() const
{
    const Color* c = Find(m_colors, kMainColor);
    // White leaves a colour unchanged when multiplied. GetColor with the same name gives
    // transparent black when unset, so the two are not interchangeable.
    return c != nullptr ? *c : Color::White();
}

void Material::SetFloat(std::string_view name, float value)
{
    Store(m_floats, name, value);
    // Counts even when the value is the same as before, as the other setters do.
    ++m_changeCount;
}

float Material::GetFloat(std::string_view name) const
{
    const float* v = Find(m_floats, name);
    // An unset name and a stored 0 look alike here; HasProperty tells them apart.
    return v != nullptr ? *v : 0.0f;
}

void Material::SetColor(std::string_view name, Color value)
{
    Store(m_colors, name, value);
    ++m_changeCount;
}

Color Material::GetColor(std::string_view name) const
{
    const Color* v = Find(m_colors, name);
    return v != nullptr ? *v : Color::Clear();
}

void Material::SetVector(std::string_view name, Vector4 value)
{
    Store(m_vectors, name, value);
    ++m_changeCount;
}

Vector4 Material::GetVector(std::string_view name) const
{
    const Vector4* v = Find(m_vectors, name);
    return v != nullptr ? *v : Vector4::Zero();
}

// Finds or creates the slot, so texture, offset and scale can be set in any order. The reference
// points into m_textures and must be used before another slot is added.
Material::TextureSlot& Material::Slot(std::string_view name)
{
    auto it =
        std::find_if(m_textures.begin(), m_textures.end(), [&](const auto& s) { return s.name == name; });
    if (it != m_textures.end())
        return *it;
    // A new slot starts with no texture, zero offset and scale (1, 1), the same values the getters
    // report for a missing slot.
    m_textures.push_back(TextureSlot{std::string(name), nullptr, {}, {1.0f, 1.0f}});
    return m_textures.back();
}

const Material::TextureSlot* Material::FindSlot(std::string_view name) const
{
    auto it =
        std::find_if(m_textures.begin(), m_textures.end(), [&](const auto& s) { return s.name == name; });
    return it == m_textures.end() ? nullptr : &*it;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
{
    // Replaces the texture alone; offset and scale stay. Passing nullptr empties the slot but does
    // not remove it.
    Slot(name).texture = std::move(texture);
    ++m_changeCount;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const
{
    const TextureSlot* slot = FindSlot(name);
    return slot != nullptr ? slot->texture : nullptr;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset)
{
    Slot(name).offset = offset;
    ++m_changeCount;
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    const TextureSlot* slot = FindSlot(name);
    return slot != nullptr ? slot->offset : Vector2::Zero();
}

void Material::SetTextureScale(std::string_view name, Vector2 scale)
{
    Slot(name).scale = scale;
    ++m_changeCount;
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    const TextureSlot* slot = FindSlot(name);
    return slot != nullptr ? slot->scale : Vector2::One();
}

bool Material::HasProperty(std::string_view name) const
{
    // A slot counts even with no texture in it, for example after only SetTextureOffset was
    // called.
    return Find(m_floats, name) != nullptr || Find(m_colors, name) != nullptr ||
           Find(m_vectors, name) != nullptr || FindSlot(name) != nullptr;
}

} // namespace host
