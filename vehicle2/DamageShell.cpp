// DamageShell: dentable shells and the damage component of a built vehicle.
#include "vehicle2/DamageShell.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/Motor.h"
#include "vehicle2/Transmission.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/VehicleDamage.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"

#include <algorithm>
#include <cmath>

using host::Vector3;

namespace
{
// One face: origin corner, two edge vectors, cells along each; wound so its front faces outwards.
void AddFace(std::vector<Vector3>& v, std::vector<std::int32_t>& t, Vector3 corner, Vector3 du, Vector3 dv, int nu, int nv)
{
    // Faces share one vertex list, so a face's indices start at the count already there. Vertices
    // on the box's edges are added again by each face that meets them.
    const auto base = static_cast<std::int32_t>(v.size());
    // Both bounds are inclusive: nu by nv cells need (nu + 1) * (nv + 1) vertices. nu and nv are
    // divisors here and must be at least 1, which Cells() ensures.
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i)
            v.push_back(corner + du * (static_cast<float>(i) / static_cast<float>(nu)) + dv * (static_cast<float>(j) / static_cast<float>(nv)));
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i)
        {
            // A row holds nu + 1 vertices, so c lies one row beyond a. With base 0 and nu 2, the
            // cell i = 1, j = 0 has a = 1, b = 2, c = 4, d = 5 and gives the triangles 1-4-2 and
            // 2-4-5.
            const std::int32_t a = base + j * (nu + 1) + i, b = a + 1, c = a + nu + 1, d = c + 1;
            t.insert(t.end(), {a, c, b, b, c, d});
        }
}
// Rounds up, so a cell is no longer than spacing: 1.0 m at 0.3 gives 4 cells of 0.25 m. A side of
// length 0 still gets one cell.
int Cells(float length, float spacing) { return std::max(1, static_cast<int>(std::ceil(length / spacing))); }
} // namespace

std::shared_ptr<host::Mesh> SubdividedBox(Vector3 size, float spacing)
{
    std::vector<Vector3> v;
    std::vector<std::int32_t> t;
    const Vector3 h = size * 0.5f;
    // Counted once per axis, so two faces that meet along an edge split it into the same cells and
    // their vertices there coincide.
    const int nx = Cells(size.x, spacing), ny = Cells(size.y, spacing), nz = Cells(size.z, spacing);
    const Vector3 X(size.x, 0, 0), Y(0, size.y, 0), Z(0, 0, size.z);
    AddFace(v, t, Vector3(-h.x, -h.y, h.z), X, Y, nx, ny);   // front (+z)
    AddFace(v, t, Vector3(h.x, -h.y, -h.z), -X, Y, nx, ny);  // back
    AddFace(v, t, Vector3(h.x, -h.y, h.z), -Z, Y, nz, ny);   // right
    AddFace(v, t, Vector3(-h.x, -h.y, -h.z), Z, Y, nz, ny);  // left
    AddFace(v, t, Vector3(-h.x, h.y, h.z), X, -Z, nx, nz);   // top
    AddFace(v, t, Vector3(-h.x, -h.y, -h.z), X, Z, nx, nz);  // bottom
    auto mesh = host::Mesh::Create("Shell");
    mesh->SetVertices(std::move(v));
    (void)mesh->SetTriangles(std::move(t));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    mesh->MarkDeformable();
    return mesh;
}

VehicleDamage* FitDamage(host::World& world, host::GameObject& root, const VehicleFile& file)
{
    if (!file.damage.enabled)
        return nullptr;
    const bool wasActive = root.ActiveSelf();
    root.SetActive(false); // the damage component reads its lists when it becomes active
    VehicleDamage& damage = root.AddComponent<VehicleDamage>();
    damage.strength = file.damage.strength;
    damage.damageFactor = file.damage.damageFactor;
    if (host::GameObject* body = root.FindChild("Body"))
        for (const VehicleBodyPart& part : file.parts)
            if (host::GameObject* o = body->FindChild(part.name))
            {
                // Reached only for a part whose name is found under Body; the others get no shell.
                host::GameObject& shell = world.CreateObject("Shell", o);
                shell.SetLayer(GlobalControl::kVehicleLayer);
                host::MeshFilter& filter = shell.AddComponent<host::MeshFilter>();
                filter.mesh = SubdividedBox(part.size, file.damage.shellSpacing);
                damage.deformMeshes.push_back(host::Handle<host::MeshFilter>(&filter));
            }
    // The engine and gearbox are as tough as the body round them.
    for (const char* name : {"engine", "transmission"})
        if (host::GameObject* o = root.FindChild(name))
        {
            damage.damageParts.push_back(o->GetHandle());
            if (Motor* m = o->GetComponent<Motor>())
                m->strength = file.damage.strength;
            if (Transmission* t = o->GetComponent<Transmission>())
                t->strength = file.damage.strength;
        }
    // The root must already carry its VehicleParent with the wheel lists filled.
    VehicleParent& vp = *root.GetComponent<VehicleParent>();
    for (const host::Handle<Wheel>& h : vp.wheels)
        if (Wheel* w = h.Get())
        {
            w->detachForce = file.damage.wheelDetachForce;
            // A torn-off wheel rolls away with about a fiftieth of the vehicle's mass.
            w->mass = host::Mathf::Clamp(file.mass * 0.02f, 5.0f, 60.0f);
            // The suspension is looked up on the wheel's parent object, so the wheel must have
            // one. That mount goes into displaceParts, not the wheel.
            if (Suspension* s = w->GetGameObject().Parent()->GetComponent<Suspension>())
            {
                s->jamForce = file.damage.jamForce;
                damage.displaceParts.push_back(s->GetGameObject().GetHandle());
            }
        }
    for (const host::Handle<HoverWheel>& h : vp.hoverWheels)
        if (HoverWheel* u = h.Get())
        {
            u->detachForce = file.damage.wheelDetachForce;
            // 1500 kg gives 30, 200 kg gives 5 instead of 4, and 4000 kg gives 60 instead of 80.
            u->mass = host::Mathf::Clamp(file.mass * 0.02f, 5.0f, 60.0f);
            // An infinite force means the unit can never be torn off.
            u->canDetach = u->detachForce < host::Mathf::Infinity;
            damage.displaceParts.push_back(u->GetGameObject().GetHandle());
        }
    // Only now are the lists complete. A vehicle that came in inactive stays so.
    root.SetActive(wasActive);
    return &damage;
}
