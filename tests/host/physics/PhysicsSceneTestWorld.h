/*
 * Tests drive whole frames of a World and watch physics through its components. The helpers build
 * objects and Step runs frames, in which the scene attached to the world moves bodies and calls
 * back. RecordingListener turns those callbacks into text lines in a shared journal, so the order
 * of events across several objects can be compared. FrameProbe and AfterPhysicsSystem run a test's
 * own code at chosen points inside a frame, because a transform can read differently there than
 * after RunFrame returns.
 */
#pragma once
// Test fixture for the physics components: a World with a virtual clock, its PhysicsScene, helpers to
// build objects with colliders and bodies, and a listener that records its callbacks.

#include "host/core/Clock.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/core/WorldSystem.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/CollisionListener.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/PhysicsScene.h"
#include "host/physics/Rigidbody.h"
#include "host/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host::test
{

// Records every callback as "<label> <event> <other object's name>".
class RecordingListener final : public ComponentOf<RecordingListener>, public CollisionListener
{
public:
    // Not owned. While null, collision callbacks still update lastCollision and lastContacts, but
    // no line is written.
    std::vector<std::string>* journal = nullptr;
    std::string label;
    Collision lastCollision;
    std::vector<ContactPoint> lastContacts;

    void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& other) override { Write("trigger-enter " + other.GetGameObject().Name()); }
    void OnTriggerExit(Collider& other) override { Write("trigger-exit " + other.GetGameObject().Name()); }
    void OnJointBreak(float force) override
    {
        // The cast drops the fraction: a force of 1250.9 is written as "joint-break 1250".
        Write("joint-break " + std::to_string(static_cast<int>(force)));
    }

private:
    void Note(const char* what, const Collision& c)
    {
        // The record is copied first and its contacts replaced afterwards; in the other order this
        // assignment would put the caller's contacts back.
        lastCollision = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        lastCollision.contacts = lastContacts;
        Write(std::string(what) + " " + c.gameObject->Name());
    }
    void Write(std::string line)
    {
        if (journal != nullptr)
            journal->push_back(label + " " + line);
    }
};

// Runs a test's code where game code reads transforms: in Update and LateUpdate of its object.
class FrameProbe final : public ComponentOf<FrameProbe>
{
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;
    void Update() override
    {
        // Calling an empty std::function throws, so an unset hook is skipped.
        if (onUpdate)
            onUpdate();
    }
    void LateUpdate() override
    {
        if (onLateUpdate)
            onLateUpdate();
    }
};

// A system added after the PhysicsScene: its FrameEnd runs where the renderer's does.
class AfterPhysicsSystem final : public WorldSystem
{
public:
    // Registers its own address, which is why copying is deleted and why the world must outlive
    // this object.
    explicit AfterPhysicsSystem(World& world) : m_world(world) { m_world.AddSystem(this); }
    ~AfterPhysicsSystem() override { m_world.RemoveSystem(this); }
    AfterPhysicsSystem(const AfterPhysicsSystem&) = delete;
    AfterPhysicsSystem& operator=(const AfterPhysicsSystem&) = delete;

    std::function<void()> onFrameEnd;
    void FrameEnd(World&) override
    {
        if (onFrameEnd)
            onFrameEnd();
    }

private:
    World& m_world;
};

class PhysicsSceneTestWorld : public ::testing::Test
{
protected:
    PhysicsSceneTestWorld() { SetLogEchoLevel(LogLevel::Error); }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            world.RunFrame(0.02f);
    }
    // Adding 0.5 rounds to the nearest step: 0.3 / 0.02 may come out just below 15 in floats, and
    // plain truncation would then run 14.
    void Simulate(float seconds) { Step(static_cast<int>(seconds / 0.02f + 0.5f)); }

    GameObject& MakeGround(int layer = 0)
    {
        GameObject& ground = world.CreateObject("Ground");
        ground.SetLayer(layer);
        // Half of the 2 m height is 1, so the top face lies at y = 0 and a unit box rests with its
        // centre at 0.5.
        ground.GetTransform().SetPosition({0, -1, 0});
        ground.AddComponent<BoxCollider>().SetSize({200, 2, 200});
        return ground;
    }

    GameObject& MakeBox(const std::string& name, Vector3 position, bool body, Vector3 size = {1, 1, 1},
                        GameObject* parent = nullptr)
    {
        GameObject& object = world.CreateObject(name, parent);
        // This is a world position even under a parent: a child placed at z = 1.5 below a parent
        // at z = 0 gets local z = 1.5.
        object.GetTransform().SetPosition(position);
        object.AddComponent<BoxCollider>().SetSize(size);
        if (body)
            object.AddComponent<Rigidbody>();
        return object;
    }

    RecordingListener& Listen(GameObject& object, std::string label)
    {
        auto& listener = object.AddComponent<RecordingListener>();
        listener.journal = &journal;
        listener.label = std::move(label);
        return listener;
    }

    World world{std::make_unique<VirtualClock>()};
    // Built from world, so it must be declared after it; destruction runs in reverse and takes the
    // scene down first.
    PhysicsScene scene{world};
    std::vector<std::string> journal;
};

} // namespace host::test
