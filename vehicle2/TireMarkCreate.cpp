// TireMarkCreate: starting, growing and ending tire-mark strips, and the slip particles.
#include "vehicle2/TireMarkCreate.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/SprayAim.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/TireMark.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/Collider.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/ParticleEffect.h"

using family::Abs;
using family::MaxAbs;
using host::Vector3;

namespace
{
// Turns a wheel's slip into ground strips and particle rates. Awake caches the wheel, the full
// particle rates and the world's ring; each Update then refreshes the surface under the wheel,
// decides whether a mark should exist, and computes the head's two points in the strip's space.
// StartMark must come first, because it borrows the strip that those points and UpdateMark depend
// on. EndMark saves the last edge for a continuing strip and returns the borrowed one to fade.
// UpdateParticles runs last, whether or not a mark is being laid.
const std::shared_ptr<host::Material>& DefaultMarkMaterial()
{
    static const std::shared_ptr<host::Material> m = [] {
        auto mat = host::Material::Create("Tire Mark");
        mat->SetMainColor({0.05f, 0.05f, 0.05f, 0.85f});
        return mat;
    }();
    return m;
}
} // namespace

void TireMarkCreate::Awake()
{
    tr = &GetTransform();
    w = GetGameObject().GetComponent<Wheel>();
    m_particlesQuiet = false;
    initialEmissionRates.clear();
    // Rates are stored at the same index as their effect, with the rate for sparks appended last.
    // A null effect still takes a slot with 0, otherwise later indices would shift.
    for (host::ParticleEffect* p : debrisParticles)
        initialEmissionRates.push_back(p != nullptr ? p->emissionRate : 0.0f);
    if (sparks != nullptr)
        initialEmissionRates.push_back(sparks->emissionRate);
    // Two vertices per edge; the course loader refuses fewer than four edges, this guards scene data.
    m_ring = &TireMarkRing::Of(GetWorld(), 2 * host::Mathf::Max(GlobalControl::tireMarkLengthStatic, 4));
    (void)DefaultMarkMaterial(); // made now, not by the first strip in a running step
}

int TireMarkCreate::Capacity() const { return mesh ? static_cast<int>(mesh->Vertices().size()) : 0; }

void TireMarkCreate::Update()
{
    if (w == nullptr)
        return;
    const WheelContact& contact = w->contactPoint;
    if (w->grounded)
    {
        // The ground's surface instance is looked up when the wheel meets other ground, not every frame.
        if (!(contact.col == m_surfaceOf) || (curSurfaceInstance != nullptr && !m_surface.Get()))
        {
            const host::Collider* groundCol = contact.col.Get();
            curSurfaceInstance =
                groundCol != nullptr ? groundCol->GetGameObject().GetComponent<GroundSurfaceInstance>() : nullptr;
            m_surfaceOf = contact.col;
            m_surface = host::Handle<GroundSurfaceInstance>(curSurfaceInstance);
        }
        // The threshold is added because it is subtracted again when strength is worked out. At a
        // rawRPM of 200 the excess is 0.2, and from 500 upward it stays at 0.5.
        alwaysScrape = curSurfaceInstance != nullptr && GroundSurfaceMaster::Row(contact.surfaceType).alwaysScrape
                           ? slipThreshold + host::Mathf::Min(0.5f, Abs(0.001f * w->rawRPM))
                           : 0.0f;
    }
    if (w->grounded && w->connected && (Abs(MaxAbs(w->sidewaysSlip, w->forwardSlip)) > slipThreshold || alwaysScrape > 0.0f))
    {
        prevSurface = curSurface;
        curSurface = curSurfaceInstance != nullptr ? contact.surfaceType : -1;
        if (creatingMark && curSurface != prevSurface)
            EndMark();
        // EndMark has just cleared creatingMark if the surface changed, so the new strip starts in
        // the same frame and leaves no gap.
        if (!creatingMark)
        {
            prevSurface = curSurface;
            StartMark();
        }
        if (curMark != nullptr)
        {
            const Vector3 across = host::Quaternion::AngleAxis(90.0f, contact.normal) * tr->Right();
            const float side = w->suspensionParent != nullptr ? w->suspensionParent->flippedSideFactor : 1.0f;
            // The sign of rawRPM swaps left and right when the wheel turns backwards. The strip
            // then grows the other way, and without the swap its triangles would face the opposite
            // side.
            const Vector3 h = across * (w->popped ? w->rimWidth : w->tireWidth) * side * family::Sign(w->rawRPM);
            const Vector3 lift = contact.normal * GlobalControl::tireMarkHeightStatic;
            leftPoint = curMarkTr->InverseTransformPoint(contact.point + h + lift);
            rightPoint = curMarkTr->InverseTransformPoint(contact.point - h + lift);
        }
    }
    else if (creatingMark)
        EndMark();
    if (creatingMark)
    {
        // UpdateMark may write up to vertex curEdge + 3. With 8 vertices it runs at curEdge 2, but
        // at 4 the strip counts as full.
        if (curEdge + 4 < Capacity())
            UpdateMark();
        else
            EndMark(); // full: the next slipping frame starts a strip that continues it
    }
    UpdateParticles();
}

void TireMarkCreate::StartMark()
{
    const WheelContact& contact = w->contactPoint;
    const host::Collider* groundCol = contact.col.Get();
    // Leaving before creatingMark is set means the next slipping frame simply tries again.
    if (groundCol == nullptr || m_ring == nullptr)
        return;
    creatingMark = true;
    // On a moving body the strip hangs under it; on static ground it stays where it was laid.
    host::GameObject* moving = groundCol->AttachedRigidbody() != nullptr ? &groundCol->GetGameObject() : nullptr;
    const auto& list = w->popped ? rimMarkMaterials : tireMarkMaterials;
    // A surface index past the end of the list uses its last material, and an empty list uses the
    // default one.
    const std::shared_ptr<host::Material>& material =
        list.empty() ? DefaultMarkMaterial()
                     : list[static_cast<std::size_t>(host::Mathf::Clamp(contact.surfaceType, 0, static_cast<int>(list.size()) - 1))];
    m_mark = &m_ring->Take(moving, material);
    curMark = &m_mark->GetGameObject();
    curMarkTr = &curMark->GetTransform();
    mesh = m_mark->mesh;
    std::vector<Vector3>& verts = mesh->EditVertices();
    std::vector<host::Vector2>& uvs = mesh->EditUv();
    if (continueMark)
    {
        verts[0] = leftPointPrev;
        verts[1] = rightPointPrev;
    }
    else
    {
        // A fresh strip opens with both vertices on the contact point, so it widens from nothing.
        const Vector3 here = curMarkTr->InverseTransformPoint(contact.point);
        verts[0] = here;
        verts[1] = here;
    }
    // Even vertices go to the left start point and odd ones to the right, which gives every
    // triangle zero area and removes the shape left by the strip's previous use.
    for (std::size_t k = 2; k < verts.size(); ++k)
        verts[k] = verts[k % 2];
    uvs[0] = {0.0f, 0.0f};
    uvs[1] = {1.0f, 0.0f};
    uvs[2] = {0.0f, 1.0f};
    uvs[3] = {1.0f, 1.0f};
    // curEdge is the index of the head's left vertex, not a count of edges. Vertices 0 and 1 are
    // already fixed, so the head begins at 2.
    curEdge = 2;
    gapDelay = GlobalControl::tireMarkGapStatic;
}

void TireMarkCreate::UpdateMark()
{
    if (!mesh || m_mark == nullptr || m_mark->mesh != mesh || !m_mark->building)
        return; // the ring took the strip back
    std::vector<Vector3>& v = mesh->EditVertices();
    std::vector<host::Color>& col = mesh->EditColors();
    const int n = static_cast<int>(v.size());
    auto collapseFrom = [&](int first) {
        for (int k = first; k < n; ++k)
        {
            v[static_cast<std::size_t>(k)] = k % 2 == 0 ? leftPoint : rightPoint;
            col[static_cast<std::size_t>(k)].a = 0.0f;
        }
    };
    // Until the gap has run out, only the head moves with the wheel. The clamp to exactly 0 lets a
    // later call fall through and freeze it.
    if (gapDelay != 0.0f)
    {
        gapDelay = host::Mathf::Max(0.0f, gapDelay - GetWorld().GetTime().deltaTime);
        v[static_cast<std::size_t>(curEdge)] = leftPoint;
        v[static_cast<std::size_t>(curEdge) + 1] = rightPoint;
        collapseFrom(curEdge + 2);
        mesh->RecalculateBounds();
        return;
    }
    // curEdge is tested before it advances: coming from 2 and 4, the edges at 4 and 6 stay clear,
    // and the edge at 8 is the first to get colour.
    const float f = curEdge > 5 && curEdge < n - 2 ? 1.0f : 0.0f; // first and last edges stay clear
    const float e = family::Clamp01(Abs(MaxAbs(MaxAbs(w->sidewaysSlip, w->forwardSlip), alwaysScrape)) - slipThreshold);
    // The small random spread keeps the mark from looking uniform: an e of 0.4 gives an alpha
    // between 0.36 and 0.4.
    const float a = f * host::GlobalRandom().Range(0.9f * e, e);
    // The old head is not written again, so it stays where the previous call left it, and the new
    // head takes the current points.
    curEdge += 2;
    gapDelay = GlobalControl::tireMarkGapStatic;
    const auto c = static_cast<std::size_t>(curEdge);
    v[c] = leftPoint;
    v[c + 1] = rightPoint;
    collapseFrom(curEdge + 2);
    std::vector<host::Vector2>& uv = mesh->EditUv();
    // Halving the vertex index advances the texture by one repeat per edge: vertex 4 gets 2,
    // vertex 6 gets 3.
    uv[c] = {0.0f, static_cast<float>(curEdge) * 0.5f};
    uv[c + 1] = {1.0f, static_cast<float>(curEdge) * 0.5f};
    col[c] = host::Color{1.0f, 1.0f, 1.0f, a};
    col[c + 1] = host::Color{1.0f, 1.0f, 1.0f, a};
    mesh->RecalculateBounds();
}

void TireMarkCreate::EndMark()
{
    creatingMark = false;
    if (mesh)
    {
        const auto& v = mesh->Vertices();
        // The edge has to be read before the mesh reference is dropped below.
        leftPointPrev = v[static_cast<std::size_t>(curEdge)];
        rightPointPrev = v[static_cast<std::size_t>(curEdge) + 1];
    }
    continueMark = w != nullptr && w->grounded;
    if (m_mark != nullptr && m_mark->building && m_mark->mesh == mesh)
    {
        m_mark->building = false;
        // With building cleared, TireMark::Update starts acting on this value: 0 begins the fade
        // at its next update, a negative value keeps the strip.
        m_mark->fadeTime = GlobalControl::tireFadeTimeStatic;
    }
    m_mark = nullptr;
    mesh.reset();
    curMark = nullptr;
    curMarkTr = nullptr;
}

void TireMarkCreate::OnDestroy()
{
    // A strip left marked as building would never fade, and Take would pass over it while any
    // other could be had.
    if (creatingMark)
        EndMark();
}

void TireMarkCreate::UpdateParticles()
{
    const float e = family::Clamp01(Abs(MaxAbs(MaxAbs(w->sidewaysSlip, w->forwardSlip), alwaysScrape)) - slipThreshold);
    if (e == 0.0f && m_particlesQuiet)
        return; // every rate is already 0
    // The first frame without slip still runs the loop to write the zeros; only the following ones
    // are skipped.
    m_particlesQuiet = e == 0.0f;
    const int surface = w->contactPoint.surfaceType;
    // The index into debrisParticles doubles as the surface type, so just the effect for the
    // current ground can emit.
    for (std::size_t i = 0; i < debrisParticles.size(); ++i)
    {
        host::ParticleEffect* debris = debrisParticles[i];
        if (debris == nullptr)
            continue;
        if (!w->connected)
        {
            debris->emissionRate = 0.0f;
            if (sparks != nullptr)
                sparks->emissionRate = 0.0f;
        }
        else if (static_cast<int>(i) != surface)
            debris->emissionRate = 0.0f;
        else if (GroundSurfaceMaster::Row(surface).leaveSparks && w->popped)
        {
            debris->emissionRate = 0.0f;
            // Awake stored the rate for sparks last, hence back().
            if (sparks != nullptr)
                Feed(*sparks, initialEmissionRates.back() * e);
        }
        else
        {
            // A stored rate of 50 with e at 0.4 emits 20.
            Feed(*debris, initialEmissionRates[i] * e);
            if (sparks != nullptr)
                sparks->emissionRate = 0.0f;
        }
    }
}

void TireMarkCreate::Feed(host::ParticleEffect& effect, float rate)
{
    effect.emissionRate = rate;
    if (rate > 0.0f)
        WakeEffect(effect);
}
