/*
 * Checks when an object's callbacks run, from being added to being destroyed, and how lookups and
 * parenting behave meanwhile. Recorder components append "label:callback" lines to a journal, so a
 * test clears the journal, does one thing and compares the exact list. Activation and enabling
 * report at once, while destruction waits for the end of a frame. The later tests use no journal
 * and look at handles, search results and transforms instead.
 */
#include "Recorder.h"

#include "host/core/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using test::AddRecorder;
using test::Journal;

TEST(Lifecycle, OneFrameRunsCallbacksInFrameOrder)
{
    Journal journal; // outlives the world, whose end still reports to it
    host::World world;
    host::GameObject& object = world.CreateObject("car");
    AddRecorder(object, journal, "a");
    // Both callbacks come from adding the component to an active object, before a frame has run.
    // Start waits for the first frame.
    EXPECT_EQ(journal, (Journal{"a:Awake", "a:OnEnable"}));

    journal.clear();
    world.RunFrame(0.02f); // exactly one fixed step
    EXPECT_EQ(journal, (Journal{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));

    journal.clear();
    world.RunFrame(0.01f); // no fixed step this frame
    EXPECT_EQ(journal, (Journal{"a:Update", "a:LateUpdate"}));

    journal.clear();
    world.RunFrame(0.05f); // 0.01 left over + 0.05: three steps
    EXPECT_EQ(journal, (Journal{"a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectsGetNoCallbacksUntilActivated)
{
    Journal journal; // outlives the world, whose end still reports to it
    host::World world;
    host::GameObject& parent = world.CreateObject("parent");
    host::GameObject& child = world.CreateObject("child", &parent);
    // The parent is switched off before the recorder is added; with an active parent, Awake would
    // run at once.
    parent.SetActive(false);
    AddRecorder(child, journal, "c");
    EXPECT_TRUE(journal.empty()); // Awake waits for the object to be active in the hierarchy
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());

    world.RunFrame(0.02f);
    EXPECT_TRUE(journal.empty());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"c:Awake", "c:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"c:OnDisable"}));
    journal.clear();
    parent.SetActive(true); // Awake and Start run once only
    // Start is still owed: the object was active once before, but no frame ran in that time.
    world.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{"c:OnEnable", "c:Start", "c:FixedUpdate", "c:Update", "c:LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentSkipsUpdatesButKeepsItsObject)
{
    Journal journal; // outlives the world, whose end still reports to it
    host::World world;
    host::GameObject& object = world.CreateObject("o");
    test::Recorder& recorder = AddRecorder(object, journal, "r");
    world.RunFrame(0.02f);
    journal.clear();
    recorder.SetEnabled(false);
    world.RunFrame(0.02f);
    // The single entry comes from SetEnabled itself; the frame after it adds nothing.
    EXPECT_EQ(journal, (Journal{"r:OnDisable"}));
    EXPECT_FALSE(recorder.IsActiveAndEnabled());
    journal.clear();
    recorder.SetEnabled(true);
    // No Awake and no Start here: enabling again repeats neither.
    EXPECT_EQ(journal, (Journal{"r:OnEnable"}));
}

TEST(Lifecycle, DestroyHappensAtEndOfFrameAndEmptiesHandles)
{
    Journal journal; // outlives the world, whose end still reports to it
    host::World world;
    host::GameObject& object = world.CreateObject("o");
    host::GameObject& child = world.CreateObject("kid", &object);
    test::Recorder& recorder = AddRecorder(child, journal, "k");
    // Handles are taken to the parent and to a component on its child, because destroying the
    // parent must empty both.
    host::Handle<host::GameObject> objectHandle(&object);
    host::Handle<test::Recorder> recorderHandle(&recorder);
    world.RunFrame(0.02f);
    journal.clear();

    world.Destroy(&object);
    EXPECT_TRUE(objectHandle); // still there until the frame ends
    world.RunFrame(0.02f);
    // A marked object still gets its full last frame, and then OnDisable before OnDestroy.
    EXPECT_EQ(journal, (Journal{"k:FixedUpdate", "k:Update", "k:LateUpdate", "k:OnDisable", "k:OnDestroy"}));
    EXPECT_FALSE(objectHandle);
    EXPECT_FALSE(recorderHandle);
    // Passing true searches inactive objects too, so null means the child is gone, not hidden.
    EXPECT_EQ(world.Find("kid", true), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsOnGameTime)
{
    host::World world;
    host::GameObject& object = world.CreateObject("o");
    host::Handle<host::GameObject> handle(&object);
    // The delay is in game time: 0.9 s pass, the pause adds nothing, and the final 0.2 s bring it
    // to 1.1 s, past the 1 s mark.
    world.Destroy(&object, 1.0f);
    world.RunFor(0.9f);
    EXPECT_TRUE(handle);
    world.SetTimeScale(0.0f);
    world.RunFor(5.0f);
    EXPECT_TRUE(handle) << "paused game time must hold a delayed destroy";
    world.SetTimeScale(1.0f);
    world.RunFor(0.2f);
    EXPECT_FALSE(handle);
}

TEST(Lifecycle, FindByNameTagAndTypeWithAndWithoutInactive)
{
    host::World world;
    host::GameObject& a = world.CreateObject("Finish");
    a.SetTag("coin");
    a.AddComponent<test::Recorder>();
    // Switched off after the component was added, so name, tag and type lookups are tested on one
    // object that exists but is inactive.
    a.SetActive(false);
    EXPECT_EQ(world.Find("Finish"), nullptr);
    EXPECT_EQ(world.Find("Finish", true), &a);
    EXPECT_EQ(world.FindWithTag("coin"), nullptr);
    EXPECT_EQ(world.FindWithTag("coin", true), &a);
    EXPECT_EQ(world.FindObjectOfType<test::Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<test::Recorder>(true), nullptr);
    a.SetActive(true);
    EXPECT_EQ(world.Find("Finish"), &a);
}

// Lookups by name follow renames, copies and destruction, and always answer the first object by
// creation, whatever order the names were given in.
TEST(Lifecycle, LookupsByNameFollowRenamesCopiesAndDestruction)
{
    host::World world;
    host::GameObject& first = world.CreateObject("first");
    host::GameObject& second = world.CreateObject("Label");
    // Two objects now share a name. An index that simply appended on rename would answer with the
    // second object, which had the name first.
    first.SetName("Label"); // renamed later, but made earlier: it comes first
    EXPECT_EQ(world.Find("Label"), &first);
    EXPECT_EQ(world.Find("first"), nullptr);
    first.SetName("Other");
    EXPECT_EQ(world.Find("Label"), &second);
    EXPECT_EQ(world.Find("Other"), &first);

    auto& recorder = second.AddComponent<test::Recorder>();
    EXPECT_EQ(world.FindObjectOfTypeNamed<test::Recorder>("Label"), &recorder);
    EXPECT_EQ(world.FindObjectOfTypeNamed<test::Recorder>("Other"), nullptr);
    // Only the component is disabled and its object stays active, yet the typed lookup must skip
    // it unless inactive ones are asked for.
    recorder.SetEnabled(false);
    EXPECT_EQ(world.FindObjectOfTypeNamed<test::Recorder>("Label"), nullptr);
    EXPECT_EQ(world.FindObjectOfTypeNamed<test::Recorder>("Label", true), &recorder);

    host::GameObject& copy = world.Instantiate(second);
    std::vector<test::Recorder*> named;
    // The flag is needed because the original's recorder is still disabled. The results must come
    // in creation order, original before copy.
    world.FindObjectsOfTypeNamed("Label", named, true);
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0], &recorder);
    EXPECT_EQ(&named[1]->GetGameObject(), &copy);

    world.Destroy(&second);
    // No frame has run since Destroy, so the original still exists here. Lookups by name must pass
    // over it already, although a handle to it would still be filled.
    EXPECT_EQ(world.Find("Label"), &copy) << "an object marked for destruction is not found";
    world.RunFrame(0.02f);
    EXPECT_EQ(world.Find("Label"), &copy);
    world.Destroy(&copy);
    world.RunFrame(0.02f);
    EXPECT_EQ(world.Find("Label"), nullptr);
    world.CreateObject("Label");
    EXPECT_NE(world.Find("Label"), nullptr) << "a name can come back after all its objects are gone";
}

TEST(Lifecycle, ParentingKeepsWorldPoseAndRefusesCycles)
{
    host::World world;
    host::GameObject& parent = world.CreateObject("p");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetRotation(host::Quaternion::Euler(0, 90, 0));
    host::GameObject& child = world.CreateObject("c");
    child.GetTransform().SetPosition({10, 0, 5});
    child.SetParent(&parent);
    EXPECT_NEAR(child.GetTransform().Position().z, 5.0f, 1e-5f);
    // The child is 5 along world z from the parent. A yaw of 90 degrees turns the parent's local
    // -x into world +z, so the same spot is local x = -5.
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, -5.0f, 1e-5f); // world +z is the parent's left
    parent.SetParent(&child); // would make a cycle
    // The refused call must change nothing: the parent stays a root and the child stays under it.
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(parent.FindChild("c"), &child);
}

} // namespace
