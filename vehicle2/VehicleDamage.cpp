// VehicleDamage: dents, pushed and bent parts, health loss and the repair.
#include "vehicle2/VehicleDamage.h"

#include "vehicle2/DetachablePart.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/FamilyNoise.h"
#include "vehicle2/GlobalControl.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/Motor.h"
#include "vehicle2/ShatterPart.h"
#include "vehicle2/SprayAim.h"
#include "vehicle2/Suspension.h"
#include "vehicle2/SuspensionPart.h"
#include "vehicle2/Transmission.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Random.h"
#include "host/physics/Collider.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/render/ParticleEffect.h"

using family::Clamp01;
using host::Mathf::Pow;
using host::Vector3;

namespace
{
// The linkage a bent mount drags along: arms and struts tied to something that is not itself a part
// of the linkage (hubs and axle beams follow their wheels anyway).
template <class Fn> void ForEachBentLink(Suspension& s, Fn&& fn)
{
    // Hubs, solid axles, dead handles and links without a connectObj are passed over. DisplacePart
    // and Repair share this filter, so the links whose connectPoint a bend shifted are the same
    // ones that get it back.
    for (const host::Handle<SuspensionPart>& h : s.movingParts)
        if (SuspensionPart* p = h.Get(); p != nullptr && !p->isHub && !p->solidAxle)
            if (const host::GameObject* c = p->connectObj.Get(); c != nullptr && c->GetComponent<SuspensionPart>() == nullptr)
                fn(*p, *c);
}
// Limits the length and keeps the direction: (3, 0, 4) with max 2 becomes (1.2, 0, 1.6). Comparing
// squares avoids a square root for vectors that are already short enough.
Vector3 Shorten(Vector3 v, float max) { return v.SqrMagnitude() > max * max ? v.Normalized() * max : v; }
} // namespace

// With p = 1 this is 0.001 / d: 0.01 at 10 cm and 0.001 at 1 m. The dent and push code acts only
// above 0.001, so a hit of power 1 reaches just under 1 m, and one of power 2 about 1.41 m.
float VehicleDamage::Falloff(float p, float d)
{
    // A point exactly at the contact would divide by zero; it counts as 1 mm away.
    return 0.001f * p / Pow(host::Mathf::Max(d, 0.001f), p);
}

// With p = 1 the cap is 0.01, so everything within 10 cm of the contact moves by the same share.
// Uncapped, a vertex 1 mm away would get 1, a hundred times as much.
float VehicleDamage::CappedFalloff(float p, float d) { return host::Mathf::Min(0.01f * p, Falloff(p, d)); }

void VehicleDamage::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    vp = GetGameObject().GetComponent<VehicleParent>();
    if (vp != nullptr)
    {
        vp->playCrashSounds = false;
        vp->playCrashSparks = false;
    }
    // The flag, mesh and vertex arrays run parallel to deformMeshes, as the collider arrays do to
    // deformColliders. They are sized only here, so the lists must be filled before Awake and keep
    // their length and order afterwards. A missing mesh leaves a null entry, which the later steps
    // test for.
    const std::size_t meshes = deformMeshes.size();
    damagedMeshes.assign(meshes, false);
    tempMeshes.assign(meshes, nullptr);
    meshVertices.assign(meshes, meshVerts{});
    for (std::size_t i = 0; i < meshes; ++i)
        if (host::MeshFilter* f = deformMeshes[i].Get(); f != nullptr && f->mesh)
        {
            f->mesh->MarkDeformable();
            // This is the filter's own mesh, not a copy, so Upload changes what is drawn by
            // writing into it. Dents accumulate in verts; initialVerts stays untouched as the
            // source for Repair.
            tempMeshes[i] = f->mesh;
            meshVertices[i].verts = f->mesh->Vertices();
            meshVertices[i].initialVerts = f->mesh->Vertices();
        }
    const std::size_t cols = deformColliders.size();
    damagedCols.assign(cols, false);
    tempCols.assign(cols, nullptr);
    colVertices.assign(cols, meshVerts{});
    for (std::size_t i = 0; i < cols; ++i)
        if (host::MeshCollider* c = deformColliders[i].Get(); c != nullptr && c->SharedMesh())
        {
            // The shape is copied because other colliders may share it; the collider itself keeps
            // the original until the first Upload hands it a new one.
            tempCols[i] = std::make_shared<host::CollisionMesh>(*c->SharedMesh());
            colVertices[i].verts = tempCols[i]->vertices;
            colVertices[i].initialVerts = tempCols[i]->vertices;
        }
    initialPartPositions.clear();
    // Local positions, matched to displaceParts by index. A dead handle still gets a zero entry so
    // that the parts after it keep their index.
    for (const host::Handle<host::GameObject>& t : displaceParts)
        initialPartPositions.push_back(t.Get() != nullptr ? t.Get()->GetTransform().LocalPosition() : Vector3::Zero());
}

void VehicleDamage::FixedUpdate()
{
    // The clamp ends the countdown on exactly 0, which ApplyDamage relies on: it compares hitTime
    // with 0 and ignores hits while it is anything else.
    hitTime = host::Mathf::Max(0.0f, hitTime - GetWorld().GetTime().fixedDeltaTime);
    damageFactor = host::Mathf::Max(0.0f, damageFactor);
}

void VehicleDamage::OnCollisionEnter(const host::Collision& collision)
{
    ApplyDamage(collision.relativeVelocity, collision.contacts, collision.rigidbody);
}

void VehicleDamage::ApplyDamage(Vector3 v, std::span<const host::ContactPoint> contacts, host::Rigidbody* other)
{
    // The speed test is on the square: with damageFactor 1 the hit must be faster than 1 m/s, with
    // 4 faster than 0.5 m/s. Strength of 1 or more has to stop here, since it would make d zero or
    // negative ahead of the square root.
    if (hitTime != 0.0f || !(v.SqrMagnitude() * damageFactor > 1.0f) || strength >= 1.0f)
        return;
    // d is the severity of the whole collision and power shapes its falloff. At 8 m/s,
    // damageFactor 1 and strength 0.5, d is 4 and power is (0.5 * 2)^1.5 = 1.
    const float d = damageFactor * host::Mathf::Min(v.Magnitude(), maxCollisionMagnitude) * (1.0f - strength);
    const float power = Pow(0.5f * host::Mathf::Sqrt(d), 1.5f);
    const Vector3 vc = Shorten(v, maxCollisionMagnitude);
    const Vector3 n = v.Normalized();
    // The gap starts before the contacts are looked at, so a collision whose contacts are all
    // rejected below still blocks the next one.
    hitTime = collisionTimeGap;
    float m = 1.0f;
    int processed = 0;
    bool sound = false, sparks = false;
    for (const host::ContactPoint& c : contacts)
    {
        if (processed >= maxCollisionPoints)
            break;
        const host::Collider* otherCol = c.otherCollider;
        const bool layerOk = otherCol == nullptr || (GlobalControl::damageMaskStatic & host::LayerBit(otherCol->GetGameObject().Layer())) != 0;
        // Only contacts above collisionIgnoreHeight in the vehicle's own axes count, and only
        // against layers in the damage mask; a contact without a collider passes the layer test.
        // Rejected contacts do not use up maxCollisionPoints.
        if (!(tr->InverseTransformPoint(c.point).y > collisionIgnoreHeight) || !layerOk)
            continue;
        // A lighter body does less harm: 500 kg against a 1000 kg vehicle gives 0.5, and a heavier
        // one is held at 1. Without another rigidbody m stays 1.
        if (other != nullptr && rb != nullptr)
            m = Clamp01(other->Mass() / rb->Mass());
        if (!sound && vp != nullptr && vp->crashSnd.Get() != nullptr && vp->crashSnd.Get()->IsActiveAndEnabled() && !vp->crashClips.empty())
        {
            sound = true;
            const auto pick = static_cast<std::size_t>(host::GlobalRandom().Range(0, static_cast<int>(vp->crashClips.size())));
            // Volume grows with speed up to full at 10 m/s; 5 m/s plays at half. The flag set
            // above keeps it to one clip per collision, however many contacts follow.
            vp->crashSnd.Get()->PlayOneShot(vp->crashClips[pick], Clamp01(v.Magnitude() * 0.1f));
        }
        if (!sparks && vp != nullptr && vp->sparks.Get() != nullptr)
        {
            sparks = true;
            host::Transform& st = vp->sparks.Get()->GetTransform();
            st.SetPositionAndRotation(c.point, host::Quaternion::LookRotation(n, c.normal));
            WakeEffect(*vp->sparks.Get());
            vp->sparks.Get()->Play();
        }
        // w runs from 0 to 1. It is 1 when the normal points along n and the vehicle's origin lies
        // straight along n from the contact, and 0.5 when that origin lies at right angles to n. A
        // normal facing against n gives 0, yet the contact still counts as processed.
        const float w = Clamp01(Vector3::Dot(c.normal, n)) * (Vector3::Dot((tr->Position() - c.point).Normalized(), n) + 1.0f) * 0.5f;
        ++processed;
        const float a = m * d * w;
        for (const host::Handle<host::GameObject>& part : damageParts)
            if (host::Transform* t = part.Get() != nullptr ? &part.Get()->GetTransform() : nullptr)
            {
                // Continuing with d = 4, power = 1 and m = w = 1, a is 4. A part within 10 cm of
                // the contact gets h = 4 * 0.01 = 0.04, and a motor of strength 0.5 loses 0.02
                // health.
                const float h = a * CappedFalloff(power, Vector3::Distance(t->Position(), c.point));
                if (Motor* motor = t->GetGameObject().GetComponent<Motor>())
                    motor->health -= h * (1.0f - motor->strength);
                if (Transmission* box = t->GetGameObject().GetComponent<Transmission>())
                    box->health -= h * (1.0f - box->strength);
            }
        // Meshes and colliders are dented before the parts are pushed, so this contact is
        // converted into their frames as they stood before its own push. A second contact sees the
        // parts already moved.
        for (std::size_t i = 0; i < deformMeshes.size(); ++i)
            DentMesh(i, c.point, vc, n, power, a, w, m);
        for (std::size_t i = 0; i < deformColliders.size(); ++i)
            DentCollider(i, c.point, vc, power, w, m);
        if (vc != Vector3::Zero() && strength < 1.0f)
            for (const host::Handle<host::GameObject>& part : displaceParts)
                if (host::Transform* t = part.Get() != nullptr ? &part.Get()->GetTransform() : nullptr)
                    DisplacePart(*t, c.point, vc, n, power, a, w, m);
    }
    Upload();
}

void VehicleDamage::DentMesh(std::size_t i, Vector3 point, Vector3 vc, Vector3 n, float power, float a, float w, float m)
{
    host::MeshFilter* filter = deformMeshes[i].Get();
    if (filter == nullptr || !tempMeshes[i])
        return;
    const host::Transform& frame = filter->GetTransform();
    const Vector3 lp = frame.InverseTransformPoint(point);
    // Vertices are stored in the mesh's frame, so the contact and velocity are brought into it,
    // and the velocity is cut to a length of power.
    const Vector3 lv = Shorten(frame.InverseTransformDirection(vc), power);
    const host::Transform* seam = nullptr;
    if (ShatterPart* glass = filter->GetGameObject().GetComponent<ShatterPart>())
    {
        // Glass breaks as a whole, judged by the distance to its origin: with a = 4 the contact
        // must lie within 0.4 m and a must also exceed breakForce. This comes before the early
        // return, so it does not depend on the dent.
        if (Vector3::Distance(frame.Position(), point) < 0.1f * a && a > glass->breakForce)
            glass->Shatter();
        seam = glass->seamKeeper;
    }
    if (lv == Vector3::Zero() || strength >= 1.0f)
        return;
    for (Vector3& p : meshVertices[i].verts)
    {
        const float dist = Vector3::Distance(p, lp);
        // The reach is tested with the uncapped falloff and the movement below uses the capped
        // one. The mesh is flagged only once a vertex passes, so Upload leaves meshes out of reach
        // alone.
        if (!(Falloff(power, dist) > 0.001f))
            continue;
        damagedMeshes[i] = true;
        Vector3 s;
        Vector3 r = p;
        if (!seamlessDeform)
        {
            // With a seam keeper the vertex is expressed in the keeper's frame. Meshes with the
            // same keeper then get the same projection and noise at the same spot, which their
            // separate local frames would not give.
            const Vector3 q = seam != nullptr ? seam->InverseTransformPoint(frame.TransformPoint(p)) : p;
            s = Vector3::Project(n, q);
            if (seam != nullptr)
                r = q;
        }
        // The noise advances one unit per 0.01 of r, so neighbouring vertices differ; without
        // noise k is 1.
        const float k = usePerlinNoise ? family::PerlinNoise(100.0f * r.x, 100.0f * r.y) + 1.0f : 1.0f;
        p += (lv - s * k) * w * CappedFalloff(power, dist) * m;
    }
}

void VehicleDamage::DentCollider(std::size_t i, Vector3 point, Vector3 vc, float power, float w, float m)
{
    host::MeshCollider* col = deformColliders[i].Get();
    if (col == nullptr || !tempCols[i])
        return;
    const host::Transform& frame = col->GetTransform();
    const Vector3 lp = frame.InverseTransformPoint(point);
    const Vector3 lv = Shorten(frame.InverseTransformDirection(vc), power);
    if (lv == Vector3::Zero() || strength >= 1.0f)
        return;
    for (Vector3& p : colVertices[i].verts)
    {
        const float dist = Vector3::Distance(p, lp);
        if (Falloff(power, dist) > 0.001f)
        {
            damagedCols[i] = true;
            // lv is at most power long and the falloff at most 0.01 * power, so one contact moves
            // a vertex by no more than 0.01 * power squared: 0.04 at power 2. Unlike the visual
            // mesh, the collider gets no noise or projection term.
            p += lv * w * CappedFalloff(power, dist) * m;
        }
    }
}

void VehicleDamage::DisplacePart(host::Transform& t, Vector3 point, Vector3 vc, Vector3 n, float power, float a, float w, float m)
{
    const float dist = Vector3::Distance(t.Position(), point);
    const float g = Falloff(power, dist);
    if (!(g > 0.001f))
        return;
    const Vector3 u = Shorten(vc, power) * w * CappedFalloff(power, dist) * m;
    // The push is in world space. dist and g were taken before it, while the steps below read the
    // part's new position.
    t.SetPosition(t.Position() + u);
    auto loosen = [&](DetachablePart& part, Vector3 localPos) {
        // Loosening is tried before breaking, and a negative looseForce turns it off. With
        // looseForce 2 and breakForce 5, both a = 4 and a = 6 loosen the part; with looseForce -1,
        // a = 6 breaks it off and a = 4 does nothing.
        if (part.looseForce >= 0.0f && a > part.looseForce)
        {
            part.initialPos = localPos;
            part.Detach(true);
        }
        else if (a > part.breakForce)
            part.Detach(false);
    };
    host::GameObject& object = t.GetGameObject();
    if (DetachablePart* part = object.GetComponent<DetachablePart>())
        loosen(*part, t.LocalPosition());
    else if (host::GameObject* parent = object.Parent())
        if (DetachablePart* dp = parent->GetComponent<DetachablePart>())
        {
            // A listed part may be the child of the detachable one. If that parent already hangs
            // on a hinge, the push shifts its anchor, converted to the parent's frame; if it is
            // detached without a hinge, nothing more happens to it.
            if (dp->detached && dp->hinge != nullptr)
                dp->displacedAnchor += parent->GetTransform().InverseTransformDirection(u);
            else if (!dp->detached)
                loosen(*dp, parent->GetTransform().LocalPosition());
        }
    if (dist < 0.001f)
        family::WarnOnce(m_warnedBend, "damage: a hit right on a part's origin bends it as if 1 mm away");
    if (Suspension* s = object.GetComponent<Suspension>())
    {
        Wheel* wheel = s->wheel.Get();
        // A grounded wheel can spare the suspension the bend, jam and tear-off, but the push above
        // has already been applied.
        if (!(ignoreGroundedWheels && wheel != nullptr && wheel->grounded))
        {
            // The axis is the offset from part to contact with its share along n removed. It is
            // zero when the contact lies straight along n from the part, and normalizing it would
            // then give no usable axis.
            const Vector3 axis = Vector3::ProjectOnPlane(point - t.Position(), n);
            const float bend = 20.0f * power * w * g * m;
            if (axis != Vector3::Zero())
            {
                const Vector3 pivot = t.TransformPoint(s->damagePivot);
                const host::Quaternion q = host::Quaternion::AngleAxis(bend, axis.Normalized());
                // Position and rotation turn together, so the damagePivot point stays where it is
                // and the mount swings around it.
                t.SetPositionAndRotation(pivot + q * (t.Position() - pivot), q * t.Rotation());
            }
            // Half the bend figure, and also built on the uncapped g, so it climbs steeply near
            // the part's origin: at power 1 and w = m = 1 it is 0.1 at 10 cm and 1 at 1 cm.
            const float e = 10.0f * power * w * g * m;
            if (wheel != nullptr)
            {
                wheel->damage += e;
                if (e > wheel->detachForce)
                    wheel->Detach();
            }
            if (e > s->jamForce)
                s->jammed = true;
            // The bent mount's arms and struts now end somewhere else on what they hold.
            ForEachBentLink(*s, [&](SuspensionPart& p, const host::GameObject& c)
                            { p.connectPoint += c.GetTransform().InverseTransformDirection(u); });
        }
    }
    if (HoverWheel* unit = object.GetComponent<HoverWheel>())
        if (!(ignoreGroundedWheels && unit->grounded) && 10.0f * power * w * g * m > unit->detachForce)
            unit->Detach();
}

void VehicleDamage::Upload()
{
    for (std::size_t i = 0; i < tempMeshes.size(); ++i)
        if (damagedMeshes[i] && tempMeshes[i])
        {
            tempMeshes[i]->EditVertices() = meshVertices[i].verts;
            if (calculateNormals)
                tempMeshes[i]->RecalculateNormals();
            // Moved vertices can leave the old bounds, so these are recomputed even when
            // calculateNormals is off.
            tempMeshes[i]->RecalculateBounds();
            damagedMeshes[i] = false;
        }
    for (std::size_t i = 0; i < tempCols.size(); ++i)
        if (damagedCols[i] && tempCols[i])
        {
            // After the first upload the collider holds tempCols[i] itself, so each change goes
            // into a fresh copy instead of a shape the physics is using.
            auto shape = std::make_shared<host::CollisionMesh>(*tempCols[i]);
            shape->vertices = colVertices[i].verts;
            tempCols[i] = shape;
            if (host::MeshCollider* c = deformColliders[i].Get())
                c->SetSharedMesh(shape); // the physics takes the new shape
            damagedCols[i] = false;
        }
}

// Needs Awake to have run, because the initial positions and vertices recorded there are read back
// by index. It leaves hitTime alone, so a gap in progress keeps running.
void VehicleDamage::Repair()
{
    for (const host::Handle<host::GameObject>& part : damageParts)
        if (host::Transform* t = part.Get() != nullptr ? &part.Get()->GetTransform() : nullptr)
        {
            if (Motor* motor = t->GetGameObject().GetComponent<Motor>())
                motor->health = 1.0f;
            if (Transmission* box = t->GetGameObject().GetComponent<Transmission>())
                box->health = 1.0f;
        }
    for (std::size_t i = 0; i < tempMeshes.size(); ++i)
    {
        meshVertices[i].verts = meshVertices[i].initialVerts;
        // Flagged whether dented or not, so the Upload below rewrites every mesh and shape from
        // its initial vertices; null entries are skipped there.
        damagedMeshes[i] = true;
        if (host::MeshFilter* f = deformMeshes[i].Get())
            if (ShatterPart* glass = f->GetGameObject().GetComponent<ShatterPart>())
                glass->Restore();
    }
    for (std::size_t i = 0; i < tempCols.size(); ++i)
    {
        colVertices[i].verts = colVertices[i].initialVerts;
        damagedCols[i] = true;
    }
    Upload();
    for (std::size_t i = 0; i < displaceParts.size(); ++i)
    {
        host::Transform* t = displaceParts[i].Get() != nullptr ? &displaceParts[i].Get()->GetTransform() : nullptr;
        if (t == nullptr)
            continue;
        host::GameObject& object = t->GetGameObject();
        // Reattaching comes before the position is restored, because initialPartPositions holds
        // local positions, which mean the right place only under the parent the part had at Awake.
        if (DetachablePart* part = object.GetComponent<DetachablePart>())
            part->Reattach();
        else if (object.Parent() != nullptr)
            if (DetachablePart* dp = object.Parent()->GetComponent<DetachablePart>())
                dp->Reattach();
        t->SetLocalPosition(initialPartPositions[i]);
        if (Suspension* s = object.GetComponent<Suspension>())
        {
            t->SetLocalRotation(s->initialRotation);
            s->jammed = false;
            ForEachBentLink(*s, [](SuspensionPart& p, const host::GameObject&) { p.connectPoint = p.initialConnectPoint; });
        }
    }
    if (vp == nullptr)
        return;
    for (const host::Handle<Wheel>& h : vp->wheels)
        if (Wheel* w = h.Get())
        {
            w->Reattach();
            w->FixTire();
            w->damage = 0.0f;
        }
    for (const host::Handle<HoverWheel>& h : vp->hoverWheels)
        if (HoverWheel* u = h.Get())
            u->Reattach();
}

void VehicleDamage::OnDestroy()
{
    // Parts lying loose in the world go with the vehicle.
    for (const host::Handle<host::GameObject>& part : displaceParts)
        if (host::Transform* t = part.Get() != nullptr ? &part.Get()->GetTransform() : nullptr)
        {
            host::GameObject& object = t->GetGameObject();
            // Having no parent marks a detachable part as loose. One that still has a parent is
            // left alone here, as is a listed child whose detachable parent still hangs under
            // something.
            if (object.GetComponent<DetachablePart>() != nullptr && object.Parent() == nullptr)
                GetWorld().Destroy(&object);
            else if (host::GameObject* parent = object.Parent();
                     parent != nullptr && parent->GetComponent<DetachablePart>() != nullptr && parent->Parent() == nullptr)
                GetWorld().Destroy(parent);
        }
}
