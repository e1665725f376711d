/*
 * Checks how materials store properties and how renderers share them. Renderers given the same
 * material see each other's changes, until one asks for an instanced material and from then on
 * writes to a private copy. Properties are found by name and kept by kind, and one that was never
 * written reads as a default.
 */
#include "host/render/Material.h"
#include "host/core/World.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{

TEST(Material, OneChangeShowsOnEveryRendererSharingIt)
{
    host::World world;
    auto body = host::Material::Create("car body");
    auto& a = world.CreateObject("car A").AddComponent<host::MeshRenderer>();
    auto& b = world.CreateObject("car B").AddComponent<host::MeshRenderer>();
    a.SetSharedMaterial(body);
    b.SetSharedMaterial(body);

    auto paint = host::Texture::Create(4, 4, "paint 2");
    // Compared only for being different afterwards; the test does not fix how far one write moves
    // the count.
    const std::uint64_t before = body->ChangeCount();
    a.SharedMaterial()->SetMainTexture(paint);
    a.SharedMaterial()->SetTextureOffset(host::Material::kMainTexture, {-0.5f, 0.0f});

    EXPECT_EQ(b.SharedMaterial()->MainTexture(), paint);
    // Written under kMainTexture and read under its plain name, so both must lead to the same
    // property. Reading through b shows that the material was not copied for a.
    EXPECT_EQ(b.SharedMaterial()->GetTextureOffset("surfaceTexture"), host::Vector2(-0.5f, 0.0f));
    EXPECT_NE(body->ChangeCount(), before);
}

TEST(Material, AnInstancedMaterialChangesOneRendererOnly)
{
    host::World world;
    auto shared = host::Material::Create("road");
    auto& a = world.CreateObject("a").AddComponent<host::MeshRenderer>();
    auto& b = world.CreateObject("b").AddComponent<host::MeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);
    // Set before the copy is made, so that the copy has a value to take over.
    shared->SetFloat("shineWidth", 0.2f);

    // The first call makes the copy and gives it to this renderer. Later writes through it must
    // reach neither b nor the shared material.
    host::Material* own = a.InstancedMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(a.InstancedMaterial(), own) << "the private copy is made once";
    EXPECT_FLOAT_EQ(own->GetFloat("shineWidth"), 0.2f) << "the copy starts with the shared values";
    own->SetFloat("shineWidth", 0.0f);
    EXPECT_FLOAT_EQ(b.SharedMaterial()->GetFloat("shineWidth"), 0.2f);
    EXPECT_FLOAT_EQ(shared->GetFloat("shineWidth"), 0.2f);
}

TEST(Material, UnsetPropertiesReadTheirDefaults)
{
    auto m = host::Material::Create();
    // Defaults differ by property and kind: the main colour is white but another colour is clear,
    // and a texture's scale is one while its offset is zero, which leaves texture coordinates
    // unchanged.
    EXPECT_EQ(m->MainColor(), host::Color::White());
    EXPECT_FLOAT_EQ(m->GetFloat("shinePosition"), 0.0f);
    EXPECT_EQ(m->GetColor("glow"), host::Color::Clear());
    EXPECT_EQ(m->GetVector("flattenNormal"), host::Vector4::Zero());
    EXPECT_EQ(m->GetTexture("surfaceTexture"), nullptr);
    EXPECT_EQ(m->GetTextureOffset("surfaceTexture"), host::Vector2::Zero());
    EXPECT_EQ(m->GetTextureScale("surfaceTexture"), host::Vector2::One());
    // Tells a property that was never set from one that holds its default, which the getters
    // cannot do.
    EXPECT_FALSE(m->HasProperty("shineWidth"));
    m->SetFloat("shineWidth", 1.0f);
    EXPECT_TRUE(m->HasProperty("shineWidth"));
}

TEST(Material, PropertiesOfEachKindKeepTheirLastValue)
{
    auto m = host::Material::Create();
    m->SetFloat("shineWidth", 0.1f);
    m->SetFloat("shineWidth", 0.3f);
    m->SetColor("glow", host::Color::Red());
    m->SetVector("flattenNormal", {0, 1, 0, 0});
    // The main colour is a colour too, so this also shows that writing it leaves "glow" alone.
    m->SetMainColor(host::Color::Blue());
    EXPECT_FLOAT_EQ(m->GetFloat("shineWidth"), 0.3f);
    EXPECT_EQ(m->Floats().size(), 1u) << "a second write replaces, it does not add";
    EXPECT_EQ(m->GetColor("glow"), host::Color::Red());
    EXPECT_EQ(m->GetVector("flattenNormal"), host::Vector4(0, 1, 0, 0));
    EXPECT_EQ(m->MainColor(), host::Color::Blue());
}

} // namespace
