// Tire marks: strips laid under a hard brake through the input rig, continuing, ending on a surface
// change with the other surface's material, fading, and the ring that caps lasting strips; the
// course loader's refusal of strips too short to make triangles.
#include "FamilyRig.h"

#include "vehicle2/GlobalControl.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/TireMark.h"
#include "vehicle2/TireMarkCreate.h"
#include "vehicle2/VehicleFile.h"
#include "vehicle2/VehicleParent.h"
#include "vehicle2/Wheel.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/render/Material.h"
#include "host/render/Mesh.h"
#include "host/render/MeshRenderer.h"

#include <gtest/gtest.h>

using family_test::FamilyRig;
using family_test::LoadAsset;
using host::Vector3;

namespace
{
// Checks how tire marks are laid, ended, joined and recycled, mostly by driving a car from
// FamilyRig and inspecting the strips found in its world. BrakeHard gets the car sliding, while
// Strips, Building and MaxAlpha read the result. Fade time and strip length are process-wide
// statics, so a test that changes them must put them back or later tests would inherit them;
// FadeTime does this for the fade time when its scope ends. It has to be created after LoadFlat,
// because the scene publishes its own value.
struct FadeTime
{
    // The initializer copies the old value before the body overwrites it, so the destructor can
    // restore it even when an ASSERT leaves the test early.
    explicit FadeTime(float seconds) : saved(GlobalControl::tireFadeTimeStatic) { GlobalControl::tireFadeTimeStatic = seconds; }
    ~FadeTime() { GlobalControl::tireFadeTimeStatic = saved; }
    float saved;
};

// The result can include strips that are not in use, so callers filter on building or inUse.
std::vector<TireMark*> Strips(host::World& world)
{
    std::vector<TireMark*> out;
    world.FindObjectsOfType(out, true);
    return out;
}

int Building(host::World& world)
{
    int n = 0;
    for (TireMark* m : Strips(world))
        n += m->building ? 1 : 0;
    return n;
}

// Returns 0 for a mesh without colours.
float MaxAlpha(const host::Mesh& mesh)
{
    float a = 0.0f;
    for (const host::Color& c : mesh.Colors())
        a = std::max(a, c.a);
    return a;
}

// Up to speed, then full brake with the hand brake pulled.
void BrakeHard(FamilyRig& rig, host::GameObject& car)
{
    rig.Input().SetAxis("Vertical", 1.0f);
    // Gives up after 600 steps and brakes at whatever speed was reached. The axes keep their
    // values after the return, so the car goes on braking in later steps.
    for (int i = 0; i < 600 && rig.Vp(car).velMag < 18.0f; ++i)
        rig.Step();
    rig.Input().SetAxis("Vertical", 0.0f);
    rig.Input().SetAxis("Jump", 1.0f);
}
} // namespace

TEST(TireMarkScenario, HardBrakeLaysStripsThatFadeAway)
{
    FamilyRig rig;
    rig.LoadFlat();
    FadeTime fade(3.0f); // after the scene's settings published theirs
    host::GameObject& car = rig.AddVehicle(LoadAsset("car"), {0.0f, 0.3f, 0.0f});
    rig.Simulate(0.5f);
    TireMarkRing& ring = *rig.World().FindObjectOfType<TireMarkRing>();
    EXPECT_EQ(ring.LiveCount(), 0) << "rolling straight leaves nothing";
    BrakeHard(rig, car);
    int most = 0;
    float alpha = 0.0f;
    int steps = 0;
    // At least 20 steps run whatever the count, since no strip may exist in the first ones and the
    // loop would end at once. After that it runs until no strip is being built, or 400 steps.
    for (; steps < 400 && (steps < 20 || Building(rig.World()) > 0); ++steps)
    {
        rig.Step();
        most = std::max(most, Building(rig.World()));
        // Opacity is sampled only while a strip is being built, before fading can lower it.
        for (TireMark* m : Strips(rig.World()))
            if (m->building)
                alpha = std::max(alpha, MaxAlpha(*m->mesh));
    }
    EXPECT_GE(most, 2) << "the locked wheels mark";
    EXPECT_GT(alpha, 0.5f) << "visible edges";
    EXPECT_LT(rig.Vp(car).velMag, 1.0f) << "every strip ended once the car stopped";
    EXPECT_LT(steps, 400);
    const int laid = ring.LiveCount();
    // Without this check, the zero expected below could also come from strips that were never
    // there.
    EXPECT_GT(laid, 0) << "the last strips wait out their fade time";
    // Three seconds of waiting and one of fading make 4 s; the remaining half second is margin.
    rig.Simulate(4.5f);
    EXPECT_EQ(ring.LiveCount(), 0) << "faded over one second and gone";
}

TEST(TireMarkScenario, SurfaceChangeEndsTheStripAndStartsOneWithTheOtherMaterial)
{
    FamilyRig rig;
    rig.LoadFlat();
    FadeTime fade(-1.0f);
    // A gravel patch (surface 1) laid over the ground ahead.
    host::GameObject& gravel = rig.World().CreateObject("Gravel");
    // With a size of 40 by 1 by 60, the box spans z from 70 to 130 and its top is at y = 0.05, so
    // the wheels meet it as a low step.
    gravel.GetTransform().SetPosition({0.0f, -0.45f, 100.0f});
    gravel.AddComponent<host::BoxCollider>().SetSize({40.0f, 1.0f, 60.0f});
    gravel.AddComponent<GroundSurfaceInstance>().surfaceType = 1;
    // Surface types are used as indices, so type 1 needs a second entry in the list.
    rig.World().FindObjectOfType<GroundSurfaceMaster>()->surfaceTypes.push_back(GroundSurface{});
    host::GameObject& car = rig.AddVehicle(LoadAsset("car"), {0.0f, 0.3f, 0.0f});
    auto asphalt = host::Material::Create("asphalt mark"), dirt = host::Material::Create("gravel mark");
    // The materials are in surface order, index 0 for the ground and 1 for the gravel, and are set
    // before the car moves so that every strip uses them.
    for (const host::Handle<Wheel>& w : rig.Vp(car).wheels)
        w.Get()->GetGameObject().GetComponent<TireMarkCreate>()->tireMarkMaterials = {asphalt, dirt};
    rig.Simulate(0.5f);
    const float gravelStart = 70.0f;
    // Coast on to just before the gravel, then lock the wheels across the edge.
    rig.Input().SetAxis("Jump", 0.0f);
    rig.Input().SetAxis("Vertical", 1.0f);
    // Stops accelerating at z = 58, leaving 12 m in which to lock the wheels before the edge.
    for (int i = 0; i < 600 && car.GetTransform().Position().z < gravelStart - 12.0f; ++i)
        rig.Step();
    rig.Input().SetAxis("Vertical", 0.0f);
    rig.Input().SetAxis("Jump", 1.0f);
    ASSERT_LT(car.GetTransform().Position().z, gravelStart) << "brakes before the gravel";
    bool sawAsphalt = false, sawGravel = false;
    for (int i = 0; i < 300; ++i)
    {
        rig.Step();
        for (TireMark* m : Strips(rig.World()))
        {
            if (!m->inUse)
                continue;
            // Compares material pointers, so a strip must use the very material given to the
            // wheel, not a copy. Both flags stay set once seen, as the strips may appear at
            // different times.
            sawAsphalt = sawAsphalt || m->renderer->SharedMaterial() == asphalt.get();
            sawGravel = sawGravel || m->renderer->SharedMaterial() == dirt.get();
        }
    }
    EXPECT_TRUE(sawAsphalt);
    EXPECT_TRUE(sawGravel) << "sliding onto the gravel started a gravel strip";
}

TEST(TireMarkRules, StripsThatNeverFadeAreCappedOldestFirst)
{
    FamilyRig rig;
    rig.LoadFlat();
    TireMarkRing& ring = TireMarkRing::Of(rig.World(), 40);
    auto mat = host::Material::Create("mark");
    TireMark* first = &ring.Take(nullptr, mat);
    first->building = false; // finished, never fades
    TireMark* second = &ring.Take(nullptr, mat);
    second->building = false;
    // Starts at 2 because two strips are already taken, which fills the ring exactly to kStrips.
    for (int i = 2; i < TireMarkRing::kStrips; ++i)
        ring.Take(nullptr, mat).building = false;
    EXPECT_EQ(ring.LiveCount(), TireMarkRing::kStrips);
    // The ring hands out the same object again, so a pointer to an old strip refers to the new one
    // from then on.
    EXPECT_EQ(&ring.Take(nullptr, mat), first) << "the oldest makes room";
    EXPECT_EQ(&ring.Take(nullptr, mat), second);
    EXPECT_EQ(ring.LiveCount(), TireMarkRing::kStrips) << "capped";
    rig.Simulate(3.0f);
    EXPECT_EQ(ring.LiveCount(), TireMarkRing::kStrips) << "lasting strips stay";
}

TEST(TireMarkRules, CourseFilesRefuseStripsTooShortForTriangles)
{
    struct Case
    {
        int length;
        bool ok;
    };
    // Lengths 3 and 4 sit on either side of the limit; 0 and 100 check further out.
    for (const Case c : {Case{3, false}, Case{0, false}, Case{4, true}, Case{100, true}})
    {
        const std::string text = R"({"format": "stuntdrive.stunts", "version": 1, "driftScoreRate": 1, "driftConnectDelay": 1,
            "driftBoostAdd": 0, "jumpScoreRate": 1, "jumpBoostAdd": 0, "stunts": [], "tireMarks": {"length": )" +
                                 std::to_string(c.length) + "}}";
        std::string error;
        const auto s = ParseStuntSettings(text, "course.json", error);
        EXPECT_EQ(s.has_value(), c.ok) << c.length << " " << error;
        if (!c.ok)
        {
            // The message must name both the file and the path of the bad value, not merely report
            // a failure.
            EXPECT_NE(error.find("course.json: /tireMarks/length"), std::string::npos) << error;
        }
    }
}

TEST(TireMarkRules, AFullStripEndsAndTheNextContinuesFromItsLastEdge)
{
    FamilyRig rig;
    rig.LoadFlat();
    const int savedLength = GlobalControl::tireMarkLengthStatic;
    // Set before the car is added, so its wheels lay strips of this length from the start.
    GlobalControl::tireMarkLengthStatic = 6; // strips of six edges fill within a slide
    FadeTime fade(-1.0f);
    host::GameObject& car = rig.AddVehicle(LoadAsset("car"), {0.0f, 0.3f, 0.0f});
    rig.Simulate(0.5f);
    BrakeHard(rig, car);
    rig.Simulate(3.0f);
    // Restored by hand, which works because no ASSERT stands between the change and this line to
    // leave the test early.
    GlobalControl::tireMarkLengthStatic = savedLength;
    // A strip of 12 vertices ends once its head reaches vertex 8; the next one starts on that head.
    int joined = 0, strips = 0;
    for (TireMark* a : Strips(rig.World()))
    {
        // Six edges of two vertices each make 12, so strips of another length are skipped.
        if (!a->inUse || a->mesh->Vertices().size() != 12u)
            continue;
        ++strips;
        // Vertices 8 and 9 are the last edge of a full strip, and 0 and 1 the first edge of the
        // next. The match is exact, so the edge must be carried over, not computed anew. A greater
        // age marks the strip laid later. Strips that ended for another reason may have no
        // successor, so joined can be lower than strips.
        for (TireMark* b : Strips(rig.World()))
            if (b != a && b->inUse && b->age > a->age && b->mesh->Vertices()[0] == a->mesh->Vertices()[8] &&
                b->mesh->Vertices()[1] == a->mesh->Vertices()[9])
                ++joined;
    }
    EXPECT_GE(strips, 4);
    EXPECT_GE(joined, 2) << "strips laid end to end";
}
