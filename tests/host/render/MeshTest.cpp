/*
 * Checks mesh data from writing to release: computed normals and bounds, refused index lists, the
 * change count and the validity test. Setters and the Edit methods both change the arrays, but
 * derived data such as bounds follows only when a Recalculate method is called. Triangles are
 * checked against the vertices present at that moment, so vertices are set first in these tests.
 * The last test releases the arrays and then brings the mesh back, once by restoring and once by
 * writing.
 */
#include "host/render/Mesh.h"
#include "host/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using host::Vector3;

// Compares each axis by itself, with a label that tells which vertex or corner was off.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

struct NormalCase
{
    const char* name;
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;
    // One normal for each vertex, including vertices that no triangle uses.
    std::vector<Vector3> expected;
};

class MeshNormals : public testing::TestWithParam<NormalCase>
{
};

TEST_P(MeshNormals, RecalculateNormalsGivesAreaWeightedVertexNormals)
{
    const NormalCase& c = GetParam();
    host::Mesh mesh;
    mesh.SetVertices(c.vertices);
    ASSERT_TRUE(mesh.SetTriangles(c.triangles));
    mesh.RecalculateNormals();
    // Stops here on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(mesh.Normals().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        ExpectNear(mesh.Normals()[i], c.expected[i], std::string(c.name) + " vertex " + std::to_string(i));
}

// About 0.447. At the shared edge the floor adds (0, 1, 0) times 0.5 and the wall (0, 0, 1) times
// 1. The sum (0, 0.5, 1) has length 1.118, which gives (0, 0.447, 0.894), or one and two times
// this value.
const float kInvSqrt5 = 1.0f / std::sqrt(5.0f);

// The winding decides the side: (0, 2, 1) on the ground gives +y and (0, 1, 2) gives -y. A vertex
// without triangles has nothing to sum and must stay zero, not become the result of a division by
// zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshNormals,
    testing::Values(
        // The tire-mark quad: left/right edge points of two marks, wound (0, 2, 1) and (2, 3, 1).
        NormalCase{"ground quad faces up",
                   {{-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}},
                   {0, 2, 1, 2, 3, 1},
                   {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
        NormalCase{"reversed winding faces down",
                   {{-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}},
                   {0, 1, 2},
                   {{0, -1, 0}, {0, -1, 0}, {0, -1, 0}}},
        // A floor triangle of area 0.5 and a wall triangle of area 1 share the edge v0-v1: the wall
        // weighs twice as much there. v4 is used by nothing.
        NormalCase{
            "shared edge is weighted by area",
            {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 2, 0}, {5, 5, 5}},
            {0, 2, 1, 0, 1, 3},
            {{0, kInvSqrt5, 2 * kInvSqrt5}, {0, kInvSqrt5, 2 * kInvSqrt5}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}}),
    [](const auto& info)
    {
        // Test names may hold only letters, digits and underscores, so "ground quad faces up"
        // becomes "ground_quad_faces_up". The cast is needed because isalnum is undefined for
        // negative char values.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(Mesh, RecalculateBoundsEnclosesEveryVertexAndIsZeroWhenEmpty)
{
    host::Mesh mesh;
    // No single vertex holds all the extremes: the minimum takes x and z from the second and y
    // from the third, so each axis must be handled separately.
    mesh.SetVertices({{1, 2, 3}, {-1, 5, 0}, {4, -2, 1}});
    mesh.RecalculateBounds();
    ExpectNear(mesh.Bounds().Min(), {-1, -2, 0}, "min");
    ExpectNear(mesh.Bounds().Max(), {4, 5, 3}, "max");

    // With no vertices left, the box has to return to the default instead of keeping the old
    // extent.
    mesh.Clear();
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.Bounds(), host::Bounds{});
}

TEST(Mesh, BoundsFollowEditedVerticesOnlyWhenRecalculated)
{
    host::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 1, 1}});
    mesh.RecalculateBounds();
    // Writes straight into the array, so the box stays at the old size until the next
    // recalculation.
    mesh.EditVertices()[1] = {3, 1, 1}; // a dent pushed the corner out
    EXPECT_FLOAT_EQ(mesh.Bounds().Max().x, 1.0f);
    mesh.RecalculateBounds();
    EXPECT_FLOAT_EQ(mesh.Bounds().Max().x, 3.0f);
}

TEST(Mesh, SetTrianglesRefusesBadIndexListsAndKeepsTheOldOne)
{
    host::Mesh mesh("deck");
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}));

    // A list to refuse and a part of the log line that must give the reason. With three vertices
    // the valid indices are 0 to 2, so both 3 and -1 are out of range.
    struct Bad
    {
        std::vector<std::int32_t> triangles;
        const char* fragment;
    };
    for (const Bad& bad : {Bad{{0, 1}, "not a multiple of 3"}, Bad{{0, 1, 3}, "outside 3 vertices"},
                           Bad{{0, -1, 2}, "outside 3 vertices"}})
    {
        host::LogCapture log;
        EXPECT_FALSE(mesh.SetTriangles(bad.triangles));
        EXPECT_TRUE(log.ContainsSubstring(bad.fragment)) << bad.fragment;
        // Checked after each refusal, so a list that was partly taken over before the error was
        // found would show.
        EXPECT_EQ(mesh.Triangles(), (std::vector<std::int32_t>{0, 2, 1}));
    }
}

TEST(Mesh, ChangeCountMovesOnEveryWriteAndNotOnReads)
{
    host::Mesh mesh;
    std::uint64_t last = mesh.ChangeCount();
    // Reports whether the count changed since the previous call and then remembers the new value,
    // so each check covers only the steps just before it.
    auto moved = [&]
    {
        const bool did = mesh.ChangeCount() != last;
        last = mesh.ChangeCount();
        return did;
    };
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(moved());
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}));
    EXPECT_TRUE(moved());
    mesh.RecalculateNormals();
    EXPECT_TRUE(moved());
    // Writing through the returned array must count too, although no setter is called.
    mesh.EditColors().assign(3, host::Color::Black());
    EXPECT_TRUE(moved());
    (void)mesh.Vertices();
    (void)mesh.Bounds();
    (void)mesh.IsValid();
    EXPECT_FALSE(moved());
}

TEST(Mesh, IsValidNeedsVertexSizedAttributesAndIndicesInRange)
{
    host::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}));
    EXPECT_TRUE(mesh.IsValid());
    // An attribute is either absent or has one entry per vertex: two for three vertices is
    // invalid, while the empty list set next is fine.
    mesh.SetUv({{0, 0}, {1, 0}}); // one short
    EXPECT_FALSE(mesh.IsValid());
    mesh.SetUv({});
    EXPECT_TRUE(mesh.IsValid());
    // Bypasses the check in SetTriangles. Two vertices remain while the triangle still uses index
    // 2, so IsValid has to look at the indices again.
    mesh.EditVertices().pop_back(); // the triangle now points past the end
    EXPECT_FALSE(mesh.IsValid());
}

// What a backend's release leaves: the same mesh to draw (count, bounds and change count kept) with no
// arrays; a write makes it an ordinary mesh again, and a restore gives back what the GPU held.
TEST(Mesh, ReleasedArraysKeepWhatItDrawsUntilTheMeshIsWrittenOrRestored)
{
    host::Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 1}));
    mesh.RecalculateBounds();
    // Taken after the bounds are computed, so what follows is compared with the finished mesh.
    const std::uint64_t count = mesh.ChangeCount();
    const host::Bounds bounds = mesh.Bounds();

    mesh.ReleaseArrays();
    EXPECT_TRUE(mesh.ArraysReleased());
    EXPECT_TRUE(mesh.Vertices().empty());
    EXPECT_TRUE(mesh.Triangles().empty());
    // The index count must outlive the arrays, because it can no longer be read from the list.
    EXPECT_EQ(mesh.TriangleIndexCount(), 3u);
    EXPECT_EQ(mesh.ChangeCount(), count) << "nothing it draws changed";
    EXPECT_EQ(mesh.Bounds().center, bounds.center);

    // The same data as before the release. Restoring it is not a change, so the count must stay
    // where it was.
    host::MeshArrays back;
    back.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    back.triangles = {0, 2, 1};
    mesh.RestoreArrays(back);
    EXPECT_FALSE(mesh.ArraysReleased());
    EXPECT_EQ(mesh.Vertices().size(), 3u);
    EXPECT_EQ(mesh.ChangeCount(), count);
    // Had this been accepted, the empty arrays would have wiped the mesh.
    mesh.RestoreArrays({}); // not released: ignored
    EXPECT_EQ(mesh.Vertices().size(), 3u);

    mesh.ReleaseArrays();
    // Writing after a release does not bring back the old triangles: the index count drops from 3
    // to 0 until new ones are set, and the change count moves on.
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {0, 0, 2}});
    EXPECT_FALSE(mesh.ArraysReleased()) << "a write takes it back";
    EXPECT_EQ(mesh.TriangleIndexCount(), 0u) << "only what was written: its triangles were not";
    EXPECT_GT(mesh.ChangeCount(), count);
}

} // namespace
