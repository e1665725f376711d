// Wheel: tearing the wheel off (it rolls away as a loose body), putting it back and mending its tire.
#include "vehicle2/Wheel.h"

#include "vehicle2/GlobalControl.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/CollisionMesh.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"

namespace
{
constexpr int kRollSides = 16; // faces round the loose wheel's rolling hull

// A closed cylinder along z of radius and width (m): the convex hull a loose wheel rolls on.
std::shared_ptr<host::CollisionMesh> RollingHull(float radius, float width)
{
    auto mesh = std::make_shared<host::CollisionMesh>();
    const float r = host::Mathf::Max(radius, 0.02f), h = host::Mathf::Max(width, 0.02f) * 0.5f;
    for (int i = 0; i < kRollSides; ++i)
    {
        const float a = 6.2831853f * static_cast<float>(i) / kRollSides;
        mesh->vertices.push_back({host::Mathf::Cos(a) * r, host::Mathf::Sin(a) * r, -h});
        mesh->vertices.push_back({host::Mathf::Cos(a) * r, host::Mathf::Sin(a) * r, h});
    }
    for (std::uint32_t i = 0; i < kRollSides; ++i)
    {
        const std::uint32_t a = 2 * i, b = 2 * ((i + 1) % kRollSides);
        mesh->indices.insert(mesh->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        if (i >= 1 && i + 1 < kRollSides) // the two caps as fans
            mesh->indices.insert(mesh->indices.end(), {0, b, a, 1, a + 1, b + 1});
    }
    return mesh;
}
} // namespace

void Wheel::MakeDetachedWheel()
{
    host::World& world = GetWorld();
    host::GameObject& loose = world.CreateObject("Detached Wheel");
    loose.SetLayer(GlobalControl::kDetachedPartLayer);
    if (rim != nullptr)
    {
        host::GameObject& model = world.Instantiate(rim->GetGameObject(), &loose);
        model.GetTransform().SetLocalPositionAndRotation(host::Vector3::Zero(), host::Quaternion::Identity());
        model.SetActive(true);
    }
    loose.AddComponent<host::MeshCollider>().SetConvex(true);
    detachedBody = &loose.AddComponent<host::Rigidbody>();
    detachedWheel = loose.GetHandle();
}

void Wheel::Detach()
{
    if (!connected || !(canDetach || detachForce < host::Mathf::Infinity))
        return;
    connected = false;
    grounded = false;
    if (!detachedWheel.Get())
        MakeDetachedWheel();
    host::GameObject& loose = *detachedWheel.Get();
    PlaceRim(); // where the last step put it, if the frame has not moved it there yet
    if (rim != nullptr)
        loose.GetTransform().SetPositionAndRotation(rim->Position(), rim->Rotation());
    // An intact tire rolls on its tread; a leaking or popped one on the rim.
    const bool intact = airLeakTime < 0.0f && !popped;
    loose.GetComponent<host::MeshCollider>()->SetSharedMesh(
        RollingHull(intact ? tireRadius : rimRadius, intact ? tireWidth : rimWidth));
    loose.SetActive(true);

    // The vehicle never goes to zero mass or below: the last tenth of its mass always stays.
    host::Rigidbody* body = GetGameObject().Root()->GetComponent<host::Rigidbody>();
    m_detachedMass = body != nullptr ? host::Mathf::Min(mass, body->Mass() * 0.9f) : 0.0f;
    detachedBody->SetMass(host::Mathf::Max(mass, 0.01f));
    if (body != nullptr)
    {
        body->SetMass(body->Mass() - m_detachedMass);
        detachedBody->SetVelocity(body->GetPointVelocity(loose.GetTransform().Position()));
        detachedBody->SetAngularVelocity(body->AngularVelocity());
    }
    if (rim != nullptr)
        rim->GetGameObject().SetActive(false);
    if (sphereColTr != nullptr)
        sphereColTr->GetGameObject().SetActive(false);
}

void Wheel::Reattach()
{
    if (connected)
        return;
    connected = true;
    if (host::GameObject* loose = detachedWheel.Get())
        loose->SetActive(false);
    if (host::Rigidbody* body = GetGameObject().Root()->GetComponent<host::Rigidbody>())
        body->SetMass(body->Mass() + m_detachedMass);
    m_detachedMass = 0.0f;
    if (rim != nullptr)
        rim->GetGameObject().SetActive(true);
    if (sphereColTr != nullptr)
        sphereColTr->GetGameObject().SetActive(true);
}

void Wheel::FixTire()
{
    popped = false;
    airLeakTime = -1.0f;
    tirePressure = initialTirePressure;
}

void Wheel::OnDestroy()
{
    if (host::GameObject* loose = detachedWheel.Get())
        GetWorld().Destroy(loose);
}
