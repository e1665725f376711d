#pragma once
// WorldSystem: a host service that takes part in the world's frame (physics, renderer, UI, audio).
// The world does not own its systems; whoever creates one registers it and removes it before the
// system dies. Main thread only. The frame order is documented in World.h.

namespace host
{

class World;
class GameObject;

class WorldSystem
{
public:
    virtual ~WorldSystem() = default;
    // Once per fixed step, after every component's FixedUpdate (dt in s). Physics steps here and
    // dispatches its contact and trigger callbacks.
    // Once per frame, before anything else: devices and the input rig read their state.
    virtual void FrameBegin(World& world) {}
    virtual void FixedStep(World& world, float dt) {}
    // Once per frame, after late updates: drawing, UI and audio.
    virtual void FrameEnd(World& world) {}
    // An object is about to be destroyed (its components' OnDestroy has run).
    virtual void OnObjectDestroyed(GameObject& object) {}
};

} // namespace host
