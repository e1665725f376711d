// Meshes and textures give up their CPU copies once the GL renderer holds them, and still draw: while
// out of view for longer than an unused copy is kept, and after the renderer that held them closes
// and another one opens (the closing one reads their arrays back). Deformable meshes keep theirs.

#include "WindowTestSupport.h"

#include "content/PropMeshes.h"
#include "host/core/GameObject.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/Texture.h"


namespace windowtest
{
namespace
{

using host::Color;
using host::Rgba8;
using host::Vector3;

class UploadedCopies : public GlWindowTest
{
protected:
    host::GameObject& Cube(const char* name, Vector3 position, std::shared_ptr<host::Mesh> mesh,
                           std::shared_ptr<host::Material> material)
    {
        host::GameObject& object = world->CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<host::MeshFilter>().mesh = std::move(mesh);
        object.AddComponent<host::MeshRenderer>().SetSharedMaterial(std::move(material));
        return object;
    }
    // A 16x16 texture of one colour, sampled with mipmaps.
    static std::shared_ptr<host::Texture> Plain(Rgba8 colour)
    {
        auto texture = host::Texture::Create(16, 16, "Plain");
        texture->Fill(colour);
        texture->filter = host::TextureFilter::Trilinear;
        return texture;
    }
    static std::shared_ptr<host::Material> Showing(std::shared_ptr<host::Texture> texture)
    {
        auto material = host::Material::Create("Shown", "Unlit");
        material->SetMainTexture(std::move(texture));
        return material;
    }
    static bool Reddish(Rgba8 p) { return p.r > 200 && p.g < 60 && p.b < 60; }
};

TEST_F(UploadedCopies, ReleasedCopiesStillDrawOutOfViewAndInTheNextRenderer)
{
    SKIP_WITHOUT_DISPLAY();
    const Rgba8 red{230, 20, 20, 255};
    auto plain = content::BoxProp({1.0f, 1.0f, 1.0f});
    auto dented = content::BoxProp({1.0f, 1.0f, 1.0f});
    dented->MarkDeformable();
    auto texture = Plain(red);
    const std::vector<Vector3> shape = plain->Vertices();
    const std::size_t indices = plain->Triangles().size();

    host::Camera* camera = &BlackCamera();
    host::GameObject& cube = Cube("Plain", {-1.2f, 0.0f, 6.0f}, plain, Showing(texture));
    Cube("Dented", {1.2f, 0.0f, 6.0f}, dented, Showing(Plain(red)));
    Frames(1);
    EXPECT_TRUE(texture->PixelsReleased()) << "a texture gives up its texels once uploaded";
    EXPECT_FALSE(plain->ArraysReleased())
        << "not in the frame of its upload: its components may not have started";
    Frames(2);
    ASSERT_TRUE(plain->ArraysReleased());
    EXPECT_TRUE(plain->Vertices().empty());
    EXPECT_EQ(plain->TriangleIndexCount(), indices);
    EXPECT_FALSE(dented->ArraysReleased()) << "dents read and rewrite its vertices";
    EXPECT_PRED1(Reddish, PixelAt(*camera, {-1.2f, 0.0f, 6.0f}))
        << "drawn from the GPU's copy, texture included";
    EXPECT_PRED1(Reddish, PixelAt(*camera, {1.2f, 0.0f, 6.0f}));

    // Out of view for longer than an unused copy is kept: a released one must outlast that.
    cube.SetActive(false);
    Frames(10);
    cube.SetActive(true);
    Frames(1);
    EXPECT_PRED1(Reddish, PixelAt(*camera, {-1.2f, 0.0f, 6.0f})) << "back in view";

    // The renderer closes while the mesh and the texture live on: they get their arrays back...
    TearDown();
    ASSERT_FALSE(plain->ArraysReleased());
    EXPECT_EQ(plain->Vertices(), shape);
    EXPECT_EQ(plain->Triangles().size(), indices);
    ASSERT_FALSE(texture->PixelsReleased());
    EXPECT_EQ(texture->GetPixel(7, 7), red);

    // ... and the next renderer draws them as before.
    SetUp();
    camera = &BlackCamera();
    Cube("Plain again", {-1.2f, 0.0f, 6.0f}, plain, Showing(texture));
    Frames(3);
    EXPECT_PRED1(Reddish, PixelAt(*camera, {-1.2f, 0.0f, 6.0f}));
}

TEST_F(UploadedCopies, AMeshWrittenAfterItsReleaseIsUploadedFromItsNewArrays)
{
    SKIP_WITHOUT_DISPLAY();
    host::Camera& camera = BlackCamera();
    auto mesh = content::BoxProp({1.0f, 1.0f, 1.0f});
    auto material = host::Material::Create("Paint", "Unlit");
    material->SetMainColor(Color::Red());
    Cube("Box", {0.0f, 0.0f, 6.0f}, mesh, material);
    Frames(3);
    ASSERT_TRUE(mesh->ArraysReleased());
    const std::int64_t uploads = renderer->MeshUploads();

    // The whole box again, moved 1.5 m to the right: drawn there, and nothing is left where it was.
    const auto fresh = content::BoxProp({1.0f, 1.0f, 1.0f});
    std::vector<Vector3> moved = fresh->Vertices();
    for (Vector3& v : moved)
        v.x += 1.5f;
    mesh->SetVertices(moved);
    mesh->SetNormals(fresh->Normals());
    ASSERT_TRUE(mesh->SetTriangles(fresh->Triangles()));
    Frames(1);
    EXPECT_EQ(renderer->MeshUploads(), uploads + 1);
    EXPECT_EQ(PixelAt(camera, {1.5f, 0.0f, 6.0f}), Rgba8::FromColor(Color::Red()));
    EXPECT_EQ(PixelAt(camera, {-0.3f, 0.0f, 6.0f}), Rgba8::FromColor(Color::Black()));
}

} // namespace
} // namespace windowtest
