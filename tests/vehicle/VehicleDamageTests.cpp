// Damage of the player car: impacts the controller reports dent a panel mesh, a convex collision
// mesh and a bumper node within their bounds; the repair key brings everything back; switching the
// component off restores exactly.

#include "VehicleTestRig.h"
#include "support/AllocationCounter.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Random.h"
#include "host/physics/MeshCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Mesh.h"
#include "host/render/MeshFilter.h"
#include "host/ui/KeyCode.h"
#include "vehicle/VehicleDamage.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

// A vertical panel across the car's nose (z = 2.0, facing forward) of 0.1 m quads, each quad with
// its own four vertices, as the procedural car bodies are built: neighbours' corners coincide.
std::shared_ptr<host::Mesh> NosePanel()
{
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;
    // 18 columns and 7 rows cover x from -0.9 to 0.9 and y from 0.3 to 1.0: 126 quads with 504
    // vertices.
    for (int ix = 0; ix < 18; ++ix)
        for (int iy = 0; iy < 7; ++iy)
        {
            const float x0 = -0.9f + 0.1f * static_cast<float>(ix);
            const float y0 = 0.3f + 0.1f * static_cast<float>(iy);
            // Taken before the insert, so it is the index of this quad's first vertex. The second
            // quad has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
            const auto base = static_cast<std::int32_t>(vertices.size());
            vertices.insert(
                vertices.end(),
                {{x0, y0, 2.0f}, {x0, y0 + 0.1f, 2.0f}, {x0 + 0.1f, y0 + 0.1f, 2.0f}, {x0 + 0.1f, y0, 2.0f}});
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    auto mesh = host::Mesh::Create("Nose Panel");
    mesh->SetVertices(vertices);
    EXPECT_TRUE(mesh->SetTriangles(triangles));
    // Normals and bounds are computed from the vertices and triangles, so both must be set first.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

// Gives each test a car with one of each thing that can be dented: a panel mesh, a collision hull
// and a bumper node. The shapes are recorded once the damage is active and the car has settled,
// and the tests measure every dent and repair against those records.
class VehicleDamageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fixed seed makes whatever is drawn from the global random numbers the same on each
        // run.
        host::SetGlobalSeed(99);
        rig.AddGround();
        VehicleSettings settings; // processContacts stays off: the damage switches it on
        car = &rig.AddCar(settings);
        host::GameObject& root = rig.CarRoot();
        // Inactive while the parts are built and listed, so the damage component becomes active
        // with its three lists complete.
        root.SetActive(false);

        sharedPanel = NosePanel();
        host::GameObject& panel = rig.World().CreateObject("Panel", &root);
        panel.AddComponent<host::MeshFilter>().mesh = sharedPanel;
        host::GameObject& hull = rig.World().CreateObject("Hull", root.FindChild("Colliders"));
        hull.SetLayer(11);
        hullCollider = &hull.AddComponent<host::MeshCollider>();
        // Divides the box into cells, so the hull has vertices along its faces to push in and not
        // just eight corners.
        const int cells[3] = {4, 2, 8};
        hullCollider->SetSharedMesh(host::CollisionMesh::Box({0.0f, 0.9f, 0.0f}, {1.6f, 0.4f, 3.9f}, cells));
        hullCollider->SetConvex(true);
        bumper = &rig.World().CreateObject("Bumper", &root);
        bumper->GetTransform().SetLocalPosition({0.0f, 0.4f, 2.05f});

        damage = &root.AddComponent<VehicleDamage>();
        damage->meshes.push_back(host::Handle<host::MeshFilter>(panel.GetComponent<host::MeshFilter>()));
        damage->colliders.push_back(host::Handle<host::MeshCollider>(hullCollider));
        damage->nodes.push_back(bumper->GetHandle());
        root.SetActive(true);
        rig.Step();
        rig.Simulate(0.5f); // settled, and the impact gate is open

        // Read from the filter only now: becoming active has replaced the shared panel with the
        // car's own copy, and that copy is the one that gets dented.
        panelMesh = panel.GetComponent<host::MeshFilter>()->mesh;
        // These are copies by value, so later dents do not change the reference.
        original = panelMesh->Vertices();
        originalHull = hullCollider->SharedMesh()->vertices;
        originalBumper = bumper->GetTransform().LocalPosition();
    }

    // A head-on hit of the nose at speed (m/s), reported by the controller in its next step.
    void HitNose(float speed)
    {
        // Point, normal and velocity are given in the car's space and transformed, so the hit
        // lands on the panel wherever the car stands and however it is turned. No other body is
        // involved; the collision is handed straight to the controller.
        const host::Transform& root = rig.CarRoot().GetTransform();
        FakeCollision hit(root.TransformPoint({0.0f, 0.55f, 2.0f}), -root.Forward(),
                          root.TransformDirection({0.0f, 0.0f, -speed}));
        car->OnCollisionEnter(hit.collision);
        rig.Step(20); // past the notification gate; the next frame installs the new collider
    }

    // The greatest distance any one vertex has moved. Vertices are paired by index, so both lists
    // must come from the same mesh and before must be at least as long as now. Equal or empty
    // lists give 0.
    float LargestMove(const std::vector<Vector3>& now, const std::vector<Vector3>& before) const
    {
        float largest = 0.0f;
        for (std::size_t i = 0; i < now.size(); ++i)
            largest = std::max(largest, Vector3::Distance(now[i], before[i]));
        return largest;
    }

    VehicleTestRig rig;
    VehicleController* car = nullptr;
    VehicleDamage* damage = nullptr;
    host::MeshCollider* hullCollider = nullptr;
    host::GameObject* bumper = nullptr;
    std::shared_ptr<host::Mesh> sharedPanel;
    std::shared_ptr<host::Mesh> panelMesh;
    std::vector<Vector3> original;
    std::vector<Vector3> originalHull;
    Vector3 originalBumper;
};

TEST_F(VehicleDamageTest, BecomingActiveSwitchesContactsOnAndDentsAPrivateCopy)
{
    EXPECT_TRUE(car->processContacts) << "impact processing is switched on by the damage";
    EXPECT_NE(panelMesh, sharedPanel) << "the car dents its own copy";
    EXPECT_TRUE(panelMesh->IsDeformable());
    HitNose(15.0f);
    EXPECT_GT(LargestMove(panelMesh->Vertices(), original), 0.05f);
    // The panel's own copy started out equal to the shared mesh, so the same record serves for
    // both.
    EXPECT_EQ(LargestMove(sharedPanel->Vertices(), original), 0.0f) << "the shared mesh is never written";
}

TEST_F(VehicleDamageTest, ACopyOfARunningCarDentsOnlyItsOwnMeshOnce)
{
    HitNose(15.0f);
    // A copy of the dented vertices, to show later that hitting the second car left them alone.
    const std::vector<Vector3> firstDent = panelMesh->Vertices();
    host::GameObject& copy =
        rig.World().Instantiate(rig.CarRoot(), {10.0f, 0.05f, 0.0f}, host::Quaternion::Identity());
    rig.Step();
    auto* copyCar = copy.GetComponent<VehicleController>();
    auto* copyDamage = copy.GetComponent<VehicleDamage>();
    const std::shared_ptr<host::Mesh> copyMesh =
        copy.FindChild("Panel")->GetComponent<host::MeshFilter>()->mesh;
    ASSERT_NE(copyMesh, panelMesh) << "its own mesh";
    EXPECT_EQ(copyCar->onImpact.size(), car->onImpact.size()) << "one listener, not a second one";

    const host::Transform& root = copy.GetTransform();
    // Built from the copy's own transform, because HitNose always strikes the first car.
    FakeCollision hit(root.TransformPoint({0.0f, 0.55f, 2.0f}), -root.Forward(),
                      root.TransformDirection({0, 0, -15}));
    // The original car was dented before it was copied, so the copy is compared with its own state
    // just before the hit and not with the undented panel.
    const std::vector<Vector3> before = copyMesh->Vertices();
    copyCar->OnCollisionEnter(hit.collision);
    rig.Step(20);
    EXPECT_GT(copyDamage->meshDamage(), 0.0f);
    EXPECT_GT(LargestMove(copyMesh->Vertices(), before), 0.0f);
    EXPECT_EQ(panelMesh->Vertices(), firstDent) << "the first car is untouched";
}

TEST_F(VehicleDamageTest, ImpactsAtOrBelowTheMinimumVelocityChangeNothing)
{
    damage->minVelocity = 5.0f;
    // Nothing is repaired between the cases, so the one that dents must come last; its dent would
    // otherwise still show in the slower ones. The middle case sits exactly on the limit and must
    // not dent.
    const std::tuple<float, bool> cases[] = {{3.0f, false}, {5.0f, false}, {5.5f, true}};
    for (const auto& [speed, dents] : cases)
    {
        HitNose(speed);
        EXPECT_EQ(LargestMove(panelMesh->Vertices(), original) > 0.0f, dents) << speed << " m/s";
        EXPECT_EQ(damage->meshDamage() > 0.0f, dents) << speed << " m/s";
    }
}

TEST_F(VehicleDamageTest, RepeatedHitsStayWithinTheirBoundsAndCoincidentVerticesStayTogether)
{
    const Vector3 centerOfMass = rig.CarBody().CenterOfMass();
    float lastMesh = 0.0f;
    float lastNode = 0.0f;
    // 25 hits on the same spot push the parts towards their limit, where a bound applied to each
    // hit alone would let the sum run past it.
    for (int i = 0; i < 25; ++i)
    {
        HitNose(20.0f);
        EXPECT_GT(damage->meshDamage(), lastMesh) << "mesh damage adds up";
        EXPECT_GT(damage->nodeDamage(), lastNode) << "node damage adds up";
        lastMesh = damage->meshDamage();
        lastNode = damage->nodeDamage();
        EXPECT_GT(damage->colliderDamage(), 0.0f);
        EXPECT_LT(damage->colliderDamage(), 0.5f) << "collider damage is the last impact's, not a sum";
    }
    const std::vector<Vector3>& now = panelMesh->Vertices();
    EXPECT_GT(LargestMove(now, original), 0.3f) << "really dented";
    // The limit applies to the distance from the original shape, not to a single hit; 1e-5 allows
    // for rounding.
    EXPECT_LE(LargestMove(now, original), damage->maxDisplacement + 1e-5f);
    EXPECT_LE(LargestMove(hullCollider->SharedMesh()->vertices, originalHull),
              damage->maxDisplacement + 1e-5f);
    EXPECT_LE(Vector3::Distance(bumper->GetTransform().LocalPosition(), originalBumper),
              damage->maxDisplacement + 1e-5f);

    // Corners shared by neighbouring quads moved as one: the panel has no holes.
    std::map<std::tuple<float, float, float>, Vector3> moved;
    // The first vertex at an original position records where that corner went, and each later one
    // with the same position must have gone to exactly the same place. Keys are exact floats, so
    // only positions that compare equal are grouped.
    for (std::size_t i = 0; i < now.size(); ++i)
    {
        const auto key = std::make_tuple(original[i].x, original[i].y, original[i].z);
        const auto [it, first] = moved.emplace(key, now[i]);
        if (!first)
        {
            EXPECT_EQ(it->second, now[i]) << "vertex " << i;
        }
    }
    // Without shared corners the loop above would compare nothing and pass.
    EXPECT_LT(moved.size(), now.size()) << "the panel does have coinciding corners";
    EXPECT_NEAR(Vector3::Distance(rig.CarBody().CenterOfMass(), centerOfMass), 0.0f, 1e-5f)
        << "new collision meshes keep the centre of mass";
}

TEST_F(VehicleDamageTest, DentingInsideThePhysicsStepAllocatesNothing)
{
    HitNose(15.0f); // warm-up: every path once
    // Count around the damage's own listener, which runs inside the controller's physics step.
    car->onImpact.insert(car->onImpact.begin(), [] { test_support::SetAllocationCounting(true); });
    // One listener is put before the damage's and this one after it, so counting is on just while
    // the listeners between them run. The collision setup and the other steps are left out.
    car->onImpact.push_back([] { test_support::SetAllocationCounting(false); });
    const float before = damage->meshDamage();
    // The counter keeps its total from earlier use, so the test compares the difference.
    const std::uint64_t counted = test_support::CountedAllocations();
    HitNose(12.0f);
    // Guards against a pass in which no dent was made and so nothing could allocate.
    EXPECT_GT(damage->meshDamage(), before) << "the step dented";
    EXPECT_EQ(test_support::CountedAllocations() - counted, 0u);
}

TEST_F(VehicleDamageTest, TheRepairKeyRestoresGraduallyAndRebuildsTheCollider)
{
    for (int i = 0; i < 4; ++i)
        HitNose(20.0f);
    // Kept for comparison by identity: the same object means the collider has not been rebuilt, a
    // different one means it has.
    const host::CollisionMeshRef dentedHull = hullCollider->SharedMesh();
    ASSERT_GT(LargestMove(dentedHull->vertices, originalHull), 0.05f) << "the collider was dented";

    rig.Input().PressKey(host::KeyCode::R);
    rig.Step();
    rig.Input().ReleaseKey(host::KeyCode::R);
    EXPECT_TRUE(damage->isRepairing());
    // Five steps are 0.1 s, or 0.01 m of repair at 0.1 m/s, while the dent was more than 0.05 m
    // deep; the repair cannot be over yet.
    rig.Step(5);
    EXPECT_TRUE(damage->isRepairing()) << "gradual: 0.1 m/s";
    EXPECT_EQ(hullCollider->SharedMesh(), dentedHull) << "the collider snaps back only at the end";

    // The cap of 1000 steps, 20 s, ends the loop if the repair never finishes, and the assertion
    // below then reports it.
    for (int i = 0; i < 1000 && damage->isRepairing(); ++i)
        rig.Step();
    ASSERT_FALSE(damage->isRepairing());
    // The panel may stay up to 2 mm off after a gradual repair, while the node and the collider
    // must match exactly.
    EXPECT_LT(LargestMove(panelMesh->Vertices(), original), 0.002f);
    EXPECT_EQ(bumper->GetTransform().LocalPosition(), originalBumper) << "nodes exactly";
    EXPECT_NE(hullCollider->SharedMesh(), dentedHull) << "a rebuilt collider";
    EXPECT_EQ(hullCollider->SharedMesh()->vertices, originalHull);
    EXPECT_EQ(damage->meshDamage(), 0.0f);
    EXPECT_EQ(damage->colliderDamage(), 0.0f);
    EXPECT_EQ(damage->nodeDamage(), 0.0f);
}

TEST_F(VehicleDamageTest, SwitchingTheDamageOffRestoresEverythingExactly)
{
    HitNose(20.0f);
    HitNose(18.0f);
    ASSERT_GT(LargestMove(panelMesh->Vertices(), original), 0.05f);
    damage->SetEnabled(false);
    // Compared for equality, unlike after a gradual repair, and with no step in between: switching
    // off restores within the call itself.
    EXPECT_EQ(panelMesh->Vertices(), original);
    EXPECT_EQ(bumper->GetTransform().LocalPosition(), originalBumper);
    EXPECT_EQ(hullCollider->SharedMesh()->vertices, originalHull);
    EXPECT_EQ(damage->meshDamage(), 0.0f);
    EXPECT_FALSE(damage->isRepairing());
    // The controller still receives this hit, so the unchanged panel shows that the disabled
    // component no longer acts on impacts.
    HitNose(20.0f);
    EXPECT_EQ(panelMesh->Vertices(), original) << "a switched-off damage dents nothing";
}

} // namespace
} // namespace Kestrel::test
