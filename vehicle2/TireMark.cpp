// TireMark: fading finished strips, and the ring of reusable strips.
#include "vehicle2/TireMark.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"

// Hands out reusable mesh strips and takes them back once they have faded. Fill creates the
// objects and sizes their arrays, and Take picks a strip, clears it and marks it building and
// inUse. When the code laying the strip clears building, Update counts fadeTime down, lowers the
// vertex alphas and finally calls Release. The two flags carry the state between these steps:
// building holds the countdown off, and inUse set to false offers the strip to Take again.
void TireMark::Update()
{
    if (building || !inUse)
        return;
    const float dt = GetWorld().GetTime().deltaTime;
    if (!fading)
    {
        // The clamp lands on exactly 0, which the equality test below relies on. A negative
        // fadeTime passes neither test, so such a strip stays until Take reuses it.
        if (fadeTime > 0.0f)
            fadeTime = host::Mathf::Max(0.0f, fadeTime - dt);
        if (fadeTime == 0.0f)
            fading = true;
        return;
    }
    if (alpha > 0.0f)
    {
        // alpha is the strip's own clock, running from 1 to 0 in about a second. A vertex laid at
        // 0.4 reaches zero after 0.4 s, yet the strip is held until the clock runs out.
        alpha -= dt;
        for (host::Color& c : mesh->EditColors())
            c.a -= dt;
        return;
    }
    Release();
}

void TireMark::Release()
{
    building = false;
    inUse = false;
    fading = false;
    fadeTime = -1.0f;
    alpha = 1.0f;
    age = 0;
    for (host::Color& c : mesh->EditColors())
        c.a = 0.0f;
}

TireMarkRing& TireMarkRing::Of(host::World& world, int vertsPerStrip)
{
    TireMarkRing* ring = world.FindObjectOfType<TireMarkRing>();
    if (ring == nullptr)
        ring = &world.CreateObject("Tire Marks").AddComponent<TireMarkRing>();
    // A smaller request leaves the arrays alone, so a strip can be longer than its user asked for.
    if (ring->m_verts < vertsPerStrip)
        ring->Fill(vertsPerStrip);
    return *ring;
}

void TireMarkRing::Fill(int vertsPerStrip)
{
    m_verts = vertsPerStrip;
    const auto n = static_cast<std::size_t>(vertsPerStrip);
    // Every edge's two triangles are laid out once; edges not reached yet lie collapsed on the head.
    std::vector<std::int32_t> tris;
    tris.reserve(n * 3);
    // Vertices come in left and right pairs, so c steps by one edge. With 8 vertices, c is 0, 2
    // and 4: three quads, 18 indices, within the 24 reserved.
    for (int c = 0; c + 3 < vertsPerStrip; c += 2)
        tris.insert(tris.end(), {c, c + 3, c + 1, c, c + 2, c + 3});
    while (m_strips.size() < static_cast<std::size_t>(kStrips))
    {
        host::GameObject& o = GetWorld().CreateObject("Tire Mark", &GetGameObject());
        TireMark& mark = o.AddComponent<TireMark>();
        mark.mesh = host::Mesh::Create("Tire Mark");
        mark.renderer = &o.AddComponent<host::MeshRenderer>();
        mark.renderer->castShadows = false;
        mark.renderer->SetSharedMaterial(nullptr); // its material slot exists from the start
        o.AddComponent<host::MeshFilter>().mesh = mark.mesh;
        m_strips.push_back(&mark);
    }
    for (TireMark* mark : m_strips)
    {
        host::Mesh& mesh = *mark->mesh;
        mesh.MarkDynamic();
        mesh.MarkDeformable();
        mesh.SetVertices(std::vector<host::Vector3>(n));
        mesh.SetUv(std::vector<host::Vector2>(n));
        mesh.SetColors(std::vector<host::Color>(n, host::Color{0.0f, 0.0f, 0.0f, 0.0f}));
        (void)mesh.SetTriangles(tris);
        mark->inUse = false;
    }
}

TireMark& TireMarkRing::Take(host::GameObject* movingGround, const std::shared_ptr<host::Material>& material)
{
    TireMark* pick = nullptr;
    for (TireMark* mark : m_strips)
    {
        if (!mark->inUse)
        {
            pick = mark;
            break;
        }
        if (!mark->building && (pick == nullptr || mark->age < pick->age))
            pick = mark; // the oldest finished strip makes room
    }
    if (pick == nullptr)
        pick = m_strips.front(); // every strip is being laid: the first gives way
    if (pick->building)
        pick->building = false;
    host::GameObject& o = pick->GetGameObject();
    o.SetParent(movingGround != nullptr ? movingGround : &GetGameObject(), false);
    // With an identity local pose the strip's axes are those of its parent, so points stored in
    // them move with the ground.
    o.GetTransform().SetLocalPositionAndRotation(host::Vector3::Zero(), host::Quaternion::Identity());
    pick->renderer->SetSharedMaterial(material);
    for (host::Color& c : pick->mesh->EditColors())
        c = host::Color{0.0f, 0.0f, 0.0f, 0.0f};
    pick->fading = false;
    pick->fadeTime = -1.0f;
    pick->alpha = 1.0f;
    pick->building = true;
    pick->inUse = true;
    // The count only rises, so the smallest age among finished strips is the one taken longest
    // ago.
    pick->age = ++m_taken;
    return *pick;
}

int TireMarkRing::LiveCount() const
{
    int n = 0;
    for (const TireMark* mark : m_strips)
        n += mark->inUse ? 1 : 0;
    return n;
}
