// Interpolating bodies are drawn at their blended pose while game code keeps reading the simulated one:
// the transforms hold the blend from the PhysicsScene's FrameEnd to the next FrameBegin only.

#include "PhysicsSceneTestWorld.h"

#include <ostream>
#include <string>
#include <utility>

namespace host::test
{
namespace
{

constexpr float kStep = 0.02f;
constexpr float kFrame = 1.0f / 60.0f; // frames and steps out of phase: some frames have no step
constexpr float kSpeed = 10.0f;        // (m/s)

class SceneDrawPoses : public PhysicsSceneTestWorld
{
protected:
    SceneDrawPoses()
    {
        scene.SetGravity({});
        car = &MakeBox("Car", {0, 2, 0}, true);
        body = car->GetComponent<Rigidbody>();
        body->SetInterpolation(RigidbodyInterpolation::Interpolate);
        body->SetVelocity({kSpeed, 0, 0});
        wheel = &world.CreateObject("Wheel", car);
        wheel->GetTransform().SetLocalPosition({0.8f, -0.3f, 1.4f});
        probe = &car->AddComponent<FrameProbe>();
    }

    // Where the last fixed step left the car: it started at x = 0 and moves at constant speed.
    float StepX() const { return kSpeed * world.GetTime().fixedTime; }
    // Drawn one step behind the simulation, moving smoothly with the frame's time.
    float DrawnX() const { return kSpeed * (world.GetTime().time - kStep); }
    float X() const { return car->GetTransform().Position().x; }

    AfterPhysicsSystem renderer{world}; // stands where the renderer stands: after physics
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    GameObject* wheel = nullptr;
    FrameProbe* probe = nullptr;
};

TEST_F(SceneDrawPoses, ConstantSpeedBodyIsDrawnBlendedAndReadsTheStepPoseInGameCode)
{
    Step(3); // two poses to blend between
    float updateX = -1.0f;
    float fixedX = -1.0f;
    float lastStepX = StepX();
    probe->onUpdate = [&] { updateX = X(); };
    struct FixedProbe final : public ComponentOf<FixedProbe>
    {
        float* out = nullptr;
        void FixedUpdate() override { *out = GetTransform().Position().x; }
    };
    car->AddComponent<FixedProbe>().out = &fixedX;
    int framesWithoutStep = 0;
    for (int frame = 0; frame < 30; ++frame)
    {
        SCOPED_TRACE(frame);
        const float stepBefore = world.GetTime().fixedTime;
        fixedX = -1.0f;
        bool drawnChecked = false;
        renderer.onFrameEnd = [&]
        {
            drawnChecked = true;
            EXPECT_NEAR(X(), DrawnX(), 2e-3f);
            // Objects under the body follow it as children.
            EXPECT_LT(Vector3::Distance(wheel->GetTransform().Position(),
                                        car->GetTransform().TransformPoint({0.8f, -0.3f, 1.4f})),
                      1e-5f);
            EXPECT_NEAR(wheel->GetTransform().Position().x, DrawnX() + 0.8f, 2e-3f);
        };
        world.RunFrame(kFrame);
        EXPECT_TRUE(drawnChecked);
        // In Update: the pose of the last step, also on frames that ran no step.
        EXPECT_NEAR(updateX, StepX(), 1e-3f);
        if (world.GetTime().fixedTime == stepBefore)
        {
            ++framesWithoutStep;
            EXPECT_NEAR(updateX, lastStepX, 1e-5f);
        }
        else
        {
            // FixedUpdate saw the previous step's pose, not the drawn one.
            EXPECT_NEAR(fixedX, kSpeed * stepBefore, 1e-3f);
        }
        lastStepX = updateX;
    }
    EXPECT_GT(framesWithoutStep, 0);
    // The blend was never taken for a teleport: the body kept its speed and place.
    EXPECT_NEAR(body->Velocity().x, kSpeed, 1e-4f);
    EXPECT_NEAR(body->Position().x, StepX(), 1e-3f);
}

TEST_F(SceneDrawPoses, TeleportWrittenInUpdateAfterADrawnFrameIsStillATeleport)
{
    Step(3);
    world.RunFrame(kStep / 2); // a drawn frame half way between steps
    bool write = true;
    probe->onUpdate = [&]
    {
        if (std::exchange(write, false))
            car->GetTransform().SetPosition({50, 2, 0});
    };
    float drawnX = -1.0f;
    renderer.onFrameEnd = [&] { drawnX = X(); };
    world.RunFrame(kStep / 2);         // a step (pose restored first), then the write in Update
    EXPECT_NEAR(drawnX, 50.0f, 1e-5f); // written from outside: drawn where written, not blended

    float updateX = -1.0f;
    probe->onUpdate = [&] { updateX = X(); };
    world.RunFrame(kStep);
    EXPECT_NEAR(updateX, 50.0f + kSpeed * kStep, 1e-3f);
    // Drawn at the start of the new stretch (a step behind), with no blend from the old place.
    EXPECT_NEAR(drawnX, 50.0f, 1e-2f);
    EXPECT_NEAR(body->Velocity().x, kSpeed, 1e-4f);
}

enum class Between
{
    TeleportThroughTheBody,
    WriteTheTransform,
    SwitchTheBodyOff,
    SyncTransforms,
};

// Where Update finds the car in the next frame (which runs no step) and the one after (one step).
enum class Found
{
    TeleportTarget, // at x = 30, then one step on from there
    DrawnPose,      // where it was drawn, both times: nothing puts the old pose back
    StepPose,       // as if nothing had happened
};

struct BetweenCase
{
    const char* name;
    Between action;
    Found found;
};

void PrintTo(const BetweenCase& c, std::ostream* out)
{
    *out << c.name;
}

class DrawnPoseAndWhatHappensBeforeTheNextFrame : public SceneDrawPoses,
                                                  public ::testing::WithParamInterface<BetweenCase>
{
};

// Something after physics (a later system, an end-of-frame routine) acts on the body while the
// transform shows the drawing pose; its action must win over putting the old pose back.
TEST_P(DrawnPoseAndWhatHappensBeforeTheNextFrame, ActionWinsOverTheRestore)
{
    const BetweenCase& c = GetParam();
    Step(3);
    float drawnX = -1.0f;
    renderer.onFrameEnd = [&]
    {
        drawnX = X();
        switch (c.action)
        {
        case Between::TeleportThroughTheBody:
            body->SetPosition({30, 2, 0});
            break;
        case Between::WriteTheTransform:
            car->GetTransform().SetPosition({30, 2, 0});
            break;
        case Between::SwitchTheBodyOff:
            body->SetEnabled(false);
            break;
        case Between::SyncTransforms:
            scene.SyncTransforms();
            break;
        }
    };
    world.RunFrame(kStep / 2);
    renderer.onFrameEnd = nullptr;
    const float stepX = StepX();
    ASSERT_LT(drawnX, stepX - 0.05f); // the frame was drawn blended, behind the step

    float updateX = -1.0f;
    probe->onUpdate = [&] { updateX = X(); };
    const float stepOn = kSpeed * kStep;
    const float start = c.found == Found::DrawnPose        ? drawnX
                        : c.found == Found::TeleportTarget ? 30.0f
                                                           : stepX;
    const float next = c.found == Found::DrawnPose ? drawnX : start + stepOn;
    world.RunFrame(kStep / 4); // no step: only the restore can have written the transform
    EXPECT_NEAR(updateX, start, 1e-3f) << c.name;
    world.RunFrame(kStep / 4); // one step
    EXPECT_NEAR(updateX, next, 1e-3f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, DrawnPoseAndWhatHappensBeforeTheNextFrame,
                         ::testing::Values(BetweenCase{"teleported through the body",
                                                       Between::TeleportThroughTheBody,
                                                       Found::TeleportTarget},
                                           BetweenCase{"transform written: teleports at the next step",
                                                       Between::WriteTheTransform, Found::TeleportTarget},
                                           BetweenCase{"switched off: out of physics, keeps its pose",
                                                       Between::SwitchTheBodyOff, Found::DrawnPose},
                                           BetweenCase{"an end-of-frame sync is no teleport",
                                                       Between::SyncTransforms, Found::StepPose}),
                         [](const ::testing::TestParamInfo<BetweenCase>& info)
                         {
                             switch (info.param.action)
                             {
                             case Between::TeleportThroughTheBody:
                                 return std::string("TeleportThroughTheBody");
                             case Between::WriteTheTransform:
                                 return std::string("WriteTheTransform");
                             case Between::SwitchTheBodyOff:
                                 return std::string("SwitchTheBodyOff");
                             case Between::SyncTransforms:
                                 return std::string("SyncTransforms");
                             }
                             return std::string("Unknown");
                         });

TEST_F(SceneDrawPoses, BodyOrObjectDestroyedAfterDrawingIsLeftAlone)
{
    GameObject& other = MakeBox("Other", {0, 2, 10}, true);
    auto* otherBody = other.GetComponent<Rigidbody>();
    otherBody->SetInterpolation(RigidbodyInterpolation::Interpolate);
    otherBody->SetVelocity({kSpeed, 0, 0});
    Step(3);
    renderer.onFrameEnd = [&]
    {
        world.Destroy(car);       // gone at the end of this frame, after drawing
        world.Destroy(otherBody); // the component only: the object stays, out of physics
    };
    world.RunFrame(kStep / 2);
    renderer.onFrameEnd = nullptr;
    EXPECT_EQ(world.Find("Car"), nullptr);
    const float drawnX = other.GetTransform().Position().x;
    world.RunFrame(kStep);
    EXPECT_EQ(other.GetComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(other.GetTransform().Position().x, drawnX, 1e-6f);
}

// A body that does not interpolate, hanging under one that does (a trailer on its hitch), is drawn at
// its own simulated pose, not carried along by its parent's blend.
TEST_F(SceneDrawPoses, NonInterpolatingBodyBelowABlendedOneIsHeldAtItsSimulatedPose)
{
    GameObject& trailer = MakeBox("Trailer", {0, 2, -3}, true, {1, 1, 1}, car);
    auto* trailerBody = trailer.GetComponent<Rigidbody>();
    trailerBody->SetVelocity({0, 0, -kSpeed});
    Step(3);
    Vector3 simulated;
    Vector3 drawn;
    probe->onLateUpdate = [&] { simulated = trailer.GetTransform().Position(); };
    renderer.onFrameEnd = [&] { drawn = trailer.GetTransform().Position(); };
    float carUpdateX = -1.0f;
    Vector3 trailerInUpdate;
    probe->onUpdate = [&]
    {
        carUpdateX = X();
        trailerInUpdate = trailer.GetTransform().Position();
    };
    world.RunFrame(kStep / 2);
    EXPECT_LT(Vector3::Distance(drawn, simulated), 1e-4f);
    EXPECT_LT(X(), carUpdateX - 0.05f); // while the car itself is drawn blended
    world.RunFrame(kStep / 2);          // restored, then one step: neither body was teleported
    EXPECT_NEAR(trailerBody->Velocity().z, -kSpeed, 1e-4f);
    EXPECT_LT(Vector3::Distance(trailerInUpdate, {0, 2, -3 - kSpeed * world.GetTime().fixedTime}), 1e-3f);
    EXPECT_NEAR(carUpdateX, StepX(), 1e-3f);
}

} // namespace
} // namespace host::test
