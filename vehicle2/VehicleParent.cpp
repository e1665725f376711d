// VehicleParent: activation (the ground-normal frame, centre of mass, the towed vehicle, sparks) and
// clean-up.
#include "vehicle2/VehicleParent.h"

#include "vehicle2/Suspension.h"
#include "vehicle2/TowHitch.h"
#include "vehicle2/HoverWheel.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "host/render/ParticleEffect.h"

// Resolves the handles once so that later code can walk plain pointers. Dead handles are kept as
// null entries, so each loop over the lists must check for null. The normal-orientation object is
// created without a parent, which is why OnDestroy has to remove it.
void VehicleParent::Awake()
{
    tr = &GetTransform();
    rb = GetGameObject().GetComponent<host::Rigidbody>();
    m_time = &GetWorld().GetTime();
    host::GameObject& n = GetWorld().CreateObject(GetGameObject().Name() + "'s Normal Orientation");
    norm = &n.GetTransform();
    m_wheels.clear();
    m_wheels.reserve(wheels.size());
    for (const host::Handle<Wheel>& w : wheels)
        m_wheels.push_back(w.Get());
    m_hoverWheels.clear();
    for (const host::Handle<HoverWheel>& w : hoverWheels)
        m_hoverWheels.push_back(w.Get());
}

void VehicleParent::Start()
{
    SetCenterOfMass();
    if (towVehicle.Get() != nullptr && newTow.Get() == nullptr)
        CreateTow();
    // Detached because PlayCrash places the sparks in world space; OnDestroy must then destroy
    // them itself.
    if (host::ParticleEffect* s = sparks.Get())
        s->GetGameObject().SetParent(nullptr, true);
}

void VehicleParent::SetCenterOfMass()
{
    if (rb == nullptr)
        return;
    float d = 0.0f;
    if (suspensionCenterOfMass)
    {
        // A running pairwise mean in array order, as the vehicles were tuned with.
        bool first = true;
        for (const Wheel* w : m_wheels)
        {
            const Suspension* s =
                w != nullptr ? w->GetGameObject().Parent()->GetComponent<Suspension>() : nullptr;
            if (s == nullptr)
                continue;
            // Later wheels weigh more: distances 0.2, 0.2, 0.4, 0.4 give 0.2, 0.2, 0.3, 0.35, not
            // the plain mean 0.3. Reordering the wheels therefore moves the centre of mass.
            d = first ? s->suspensionDistance : (d + s->suspensionDistance) * 0.5f;
            first = false;
        }
    }
    rb->SetCenterOfMass(centerOfMassOffset + host::Vector3(0.0f, -d, 0.0f));
}

void VehicleParent::CreateTow()
{
    host::World& world = GetWorld();
    host::GameObject& tow = world.Instantiate(*towVehicle.Get(), host::Vector3::Zero(), tr->Rotation());
    // Kept inactive until it is placed and hitched.
    tow.SetActive(false);
    TowHitch* joint = tow.GetComponent<TowHitch>();
    if (joint != nullptr)
    {
        // Brings the two anchors together, as both vehicles share a rotation: anchors at z = -2.2
        // here and z = 2.5 on the tow put its root 4.7 m behind.
        tow.GetTransform().SetPosition(tr->TransformPoint(joint->ConnectedAnchor() - joint->Anchor()));
        joint->SetConnectedBody(rb);
    }
    else
        tow.GetTransform().SetPosition(tr->Position());
    tow.SetActive(true);
    newTow = tow.GetHandle();
    if (VehicleParent* towed = tow.GetComponent<VehicleParent>())
        towed->inputInherit = host::Handle<VehicleParent>(this);
}

void VehicleParent::OnDestroy()
{
    if (norm != nullptr)
        GetWorld().Destroy(&norm->GetGameObject());
    norm = nullptr;
    if (host::ParticleEffect* s = sparks.Get())
        GetWorld().Destroy(&s->GetGameObject());
}
