// PhysicsWorld: debug drawing of collider outlines and contact normals through a DebugDraw.

#include "host/physics/DebugDraw.h"
#include "host/physics/PhysicsWorld.h"
#include "host/physics/detail/BulletConvert.h"
#include "host/physics/detail/WorldImpl.h"

namespace host
{

namespace
{
// Hands the engine's outline drawing to a DebugDraw.
class LineAdapter final : public btIDebugDraw
{
public:
    explicit LineAdapter(DebugDraw& drawer) : m_drawer(drawer) {}
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override
    {
        m_drawer.DrawLine(physics_detail::FromBullet(from), physics_detail::FromBullet(to),
                          Color{color.x(), color.y(), color.z(), 1.0f}, 0.0f);
    }
    // The engine declares these as pure virtual, so they need bodies even when empty. Contact
    // normals don't come through here: DrawDebug draws them itself from contactPoints.
    void drawContactPoint(const btVector3&, const btVector3&, btScalar, int, const btVector3&) override {}
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { m_mode = mode; }
    int getDebugMode() const override { return m_mode; }

private:
    DebugDraw& m_drawer;
    int m_mode = DBG_DrawWireframe;
};
} // namespace

void PhysicsWorld::DrawDebug(DebugDraw& drawer, bool colliders, bool contacts) const
{
    physics_detail::WorldImpl& w = *m_impl;
    if (colliders)
    {
        LineAdapter adapter(drawer);
        btIDebugDraw* previous = w.world->getDebugDrawer();
        // The adapter lives on this stack frame, so the earlier drawer has to be put back before
        // the block ends, or the world would keep a dangling pointer.
        w.world->setDebugDrawer(&adapter);
        // Slots count from 1, because index 0 stands for "none", as in the wheel and body tests
        // below.
        for (std::uint32_t i = 1; i < w.colliders.End(); ++i)
        {
            const physics_detail::ColliderSlot* c = w.colliders.At(i);
            if (c == nullptr || !c->enabled || !c->shape)
                continue;
            // The first match wins: a wheel probe is blue even if it is also a trigger, a trigger
            // is orange with or without a body, and grey is left for solid colliders without a
            // body.
            const btVector3 colour = c->wheel != 0  ? btVector3(0.2f, 0.6f, 1.0f)
                                     : c->isTrigger ? btVector3(1.0f, 0.5f, 0.0f)
                                     : c->body != 0 ? btVector3(0.2f, 1.0f, 0.2f)
                                                    : btVector3(0.7f, 0.7f, 0.7f);
            w.world->debugDrawObject(w.ColliderWorldTransform(*c), c->shape.get(), colour);
        }
        w.world->setDebugDrawer(previous);
    }
    if (contacts)
    {
        // These are the points the last CollectEvents call kept, so trigger contacts are absent.
        // Each line is a quarter of the normal's length and points towards the event's colliderA.
        for (const ContactPointData& point : w.contactPoints)
            drawer.DrawLine(point.point, point.point + point.normal * 0.25f, Color::Yellow(), 0.0f);
    }
}

} // namespace host
