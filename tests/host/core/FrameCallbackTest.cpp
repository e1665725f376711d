// The world calls a component only for the frame callbacks its type overrides, at any depth of
// inheritance, for added and for instantiated components, and keeps the order components became live.

#include "host/core/World.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace
{

// (component label, callback) pairs; literals only, so nothing is built per call.
using Entry = std::pair<std::string_view, std::string_view>;
using Journal = std::vector<Entry>;
Journal* g_journal = nullptr;

class Spinner : public host::ComponentOf<Spinner>
{
public:
    const char* label = "spinner";
    void Update() override { g_journal->emplace_back(label, "Update"); }
};

// Overrides one callback more than the class it derives from.
class Follower : public Spinner
{
public:
    Follower() { label = "follower"; }
    void LateUpdate() override { g_journal->emplace_back(label, "LateUpdate"); }
    std::unique_ptr<host::Component> Clone() const override { return std::make_unique<Follower>(*this); }
};

class Stepper : public host::ComponentOf<Stepper>
{
public:
    void FixedUpdate() override { g_journal->emplace_back("stepper", "FixedUpdate"); }
};

class DataOnly : public host::ComponentOf<DataOnly>
{
public:
    float value = 1.0f;
};

TEST(FrameCallbacks, EachTypeIsCalledForTheCallbacksItOverrides)
{
    Journal journal;
    g_journal = &journal;
    host::World world;
    host::GameObject& object = world.CreateObject("car");
    object.AddComponent<DataOnly>();
    object.AddComponent<Spinner>();
    object.AddComponent<Follower>();
    object.AddComponent<Stepper>();
    world.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{{"stepper", "FixedUpdate"},
                                {"spinner", "Update"},
                                {"follower", "Update"},
                                {"follower", "LateUpdate"}}));

    // A copy is called as its original is.
    journal.clear();
    world.Instantiate(object);
    world.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{{"stepper", "FixedUpdate"},
                                {"stepper", "FixedUpdate"},
                                {"spinner", "Update"},
                                {"follower", "Update"},
                                {"spinner", "Update"},
                                {"follower", "Update"},
                                {"follower", "LateUpdate"},
                                {"follower", "LateUpdate"}}));
    world.DestroyAllObjects();
    g_journal = nullptr;
}

TEST(FrameCallbacks, DisablingAndEnablingAgainMovesAComponentToTheEndOfItsLists)
{
    Journal journal;
    g_journal = &journal;
    host::World world;
    Spinner& a = world.CreateObject("a").AddComponent<Spinner>();
    a.label = "a";
    Follower& b = world.CreateObject("b").AddComponent<Follower>();
    b.label = "b";
    world.RunFrame(0.02f);
    journal.clear();

    a.SetEnabled(false);
    world.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{{"b", "Update"}, {"b", "LateUpdate"}}));

    journal.clear();
    a.SetEnabled(true);
    world.RunFrame(0.02f);
    EXPECT_EQ(journal, (Journal{{"b", "Update"}, {"a", "Update"}, {"b", "LateUpdate"}}));
    world.DestroyAllObjects();
    g_journal = nullptr;
}

} // namespace
