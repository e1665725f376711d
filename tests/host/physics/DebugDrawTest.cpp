// Debug lines go through the installed DebugDraw: collider outlines, contact normals and casts.

#include "PhysicsTestWorld.h"

#include "host/physics/DebugDraw.h"

#include <vector>

namespace host::test
{
namespace
{

struct RecordingDraw final : DebugDraw
{
    struct Line
    {
        Vector3 from;
        Vector3 to;
        Color color;
    };
    std::vector<Line> lines;
    void DrawLine(Vector3 from, Vector3 to, Color color, float) override
    {
        lines.push_back({from, to, color});
    }
};

using DebugLines = PhysicsTestWorld;

TEST_F(DebugLines, CollidersContactsAndCastsAreDrawn)
{
    AddGround();
    AddBoxBody({0, 0.5f, 0}, {1, 1, 1});
    Simulate(0.2f);
    RecordingDraw draw;
    world.DrawDebug(draw, true, false);
    EXPECT_GE(draw.lines.size(), 24u); // two boxes, twelve edges each
    draw.lines.clear();
    world.DrawDebug(draw, false, true);
    ASSERT_FALSE(draw.lines.empty());
    EXPECT_NEAR(draw.lines[0].from.y, 0.0f, 0.05f);                        // a contact on the ground ...
    EXPECT_GT(std::fabs(draw.lines[0].to.y - draw.lines[0].from.y), 0.2f); // ... with its normal

    draw.lines.clear();
    SetDebugDraw(&draw);
    QueryHit hit;
    EXPECT_FALSE(world.Raycast({5, 5, 0}, {0, 1, 0}, 3.0f, hit)); // off: nothing drawn
    world.SetDebugDrawQueries(true);
    EXPECT_TRUE(world.Raycast({5, 5, 0}, {0, -1, 0}, 10.0f, hit));
    SetDebugDraw(nullptr);
    ASSERT_EQ(draw.lines.size(), 1u);
    EXPECT_NEAR(draw.lines[0].to.y, 0.0f, 1e-3f); // up to the hit
}

} // namespace
} // namespace host::test
