// LevelGroundEffects: ground materials with their marks and particles.
#include "scenes/LevelGroundEffects.h"

#include "game/SurfaceMaterials.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"
#include "vehicle/GroundMaterialManager.h"
#include "vehicle/TireMarksRenderer.h"
#include "vehicle/TireParticleEmitter.h"

#include <string>

namespace scenes
{

namespace
{
using Kestrel::TireMarksRenderer;
using Kestrel::TireParticleEmitter;

// Turns a fixed table of surface looks into the scene's list of ground materials.
// BuildGroundEffects makes one root object with the manager on it, walks the rows of kLooks in
// order, and hands each row to BuildMarks and, where the row asks for it, to BuildParticles. Those
// two hang a configured child object under the root and return its component, which the new entry
// keeps as a handle. With six rows and no particles on ice, the root ends up with eleven children.
struct GroundLook
{
    // The string is both the key for game::SurfaceMaterial and the suffix of the object and
    // material names, so renaming a row also changes which surface it is looked up for.
    const char* surface;
    Kestrel::SurfaceType type;
    host::Color marks;
    TireMarksRenderer::Mode marksMode;
    // False skips BuildParticles, so the empty colours and the particle mode in the ice row are
    // never read.
    bool particles;
    host::Color particle1;
    host::Color particle2;
    TireParticleEmitter::Mode particleMode;
};

constexpr host::Color kSmoke1{0.92f, 0.92f, 0.92f, 0.55f};
constexpr host::Color kSmoke2{0.7f, 0.7f, 0.72f, 0.45f};
constexpr host::Color kDust1{0.55f, 0.45f, 0.32f, 0.5f};
constexpr host::Color kDust2{0.7f, 0.6f, 0.45f, 0.4f};

// Rows are filled by position, so swapping the two particle colours still compiles. Hard rows use
// PressureAndSkid for marks and particles alike; soft rows use PressureOnly for marks and
// PressureAndVelocity for particles.
const GroundLook kLooks[] = {
    {"asphalt",
     Kestrel::SurfaceType::Hard,
     {0.05f, 0.05f, 0.05f, 1.0f},
     TireMarksRenderer::Mode::PressureAndSkid,
     true,
     kSmoke1,
     kSmoke2,
     TireParticleEmitter::Mode::PressureAndSkid},
    {"concrete",
     Kestrel::SurfaceType::Hard,
     {0.08f, 0.08f, 0.08f, 1.0f},
     TireMarksRenderer::Mode::PressureAndSkid,
     true,
     kSmoke1,
     kSmoke2,
     TireParticleEmitter::Mode::PressureAndSkid},
    {"dirt",
     Kestrel::SurfaceType::Soft,
     {0.2f, 0.14f, 0.08f, 0.8f},
     TireMarksRenderer::Mode::PressureOnly,
     true,
     kDust1,
     kDust2,
     TireParticleEmitter::Mode::PressureAndVelocity},
    {"grass",
     Kestrel::SurfaceType::Soft,
     {0.18f, 0.16f, 0.07f, 0.6f},
     TireMarksRenderer::Mode::PressureOnly,
     true,
     kDust1,
     kDust2,
     TireParticleEmitter::Mode::PressureAndVelocity},
    {"sand",
     Kestrel::SurfaceType::Soft,
     {0.45f, 0.36f, 0.22f, 0.8f},
     TireMarksRenderer::Mode::PressureOnly,
     true,
     kDust2,
     kDust1,
     TireParticleEmitter::Mode::PressureAndVelocity},
    {"ice",
     Kestrel::SurfaceType::Hard,
     {0.75f, 0.8f, 0.85f, 0.5f},
     TireMarksRenderer::Mode::PressureAndSkid,
     false,
     {},
     {},
     TireParticleEmitter::Mode::PressureAndSkid},
};

TireMarksRenderer& BuildMarks(host::GameObject& parent, const GroundLook& look)
{
    host::GameObject& object =
        parent.GetWorld().CreateObject(std::string("Tire Marks ") + look.surface, &parent);
    object.SetActive(false); // configured first: the renderer takes its material when it becomes active
    auto& marks = object.AddComponent<TireMarksRenderer>();
    marks.mode = look.marksMode;
    marks.material = host::Material::Create(std::string("Tire Marks ") + look.surface, "Marks");
    marks.material->SetMainColor(look.marks);
    object.SetActive(true);
    return marks;
}

TireParticleEmitter& BuildParticles(host::GameObject& parent, const GroundLook& look)
{
    host::GameObject& object =
        parent.GetWorld().CreateObject(std::string("Tire Smoke ") + look.surface, &parent);
    // Kept inactive while the effect, its material and the emitter are set up, so activation below
    // finds the finished settings instead of defaults.
    object.SetActive(false);
    auto& effect = object.AddComponent<host::ParticleEffect>();
    effect.playOnAwake = false;
    effect.maxParticles = 600;
    effect.gravityModifier = -0.03f; // smoke and dust drift up a little
    effect.drag = 2.5f;              // and lose the car's speed they are thrown with within a second
    object.AddComponent<host::MeshRenderer>().SetSharedMaterial(
        host::Material::Create(std::string("Tire Smoke ") + look.surface, "Particles smoke"));
    auto& emitter = object.AddComponent<TireParticleEmitter>();
    emitter.mode = look.particleMode;
    emitter.emissionRate = 20.0f;
    emitter.maxLifetime = 4.0f;
    emitter.Color1 = look.particle1;
    emitter.Color2 = look.particle2;
    emitter.randomColor = true;
    object.SetActive(true);
    return emitter;
}
} // namespace

void BuildGroundEffects(host::World& world)
{
    host::GameObject& root = world.CreateObject("Ground Materials");
    auto& manager = root.AddComponent<Kestrel::GroundMaterialManager>();
    for (const GroundLook& look : kLooks)
    {
        // A fresh entry for each row keeps particleEmitter empty when the row has no particles;
        // one declared outside the loop would carry sand's emitter into the ice entry that follows
        // it.
        Kestrel::GroundMaterial entry;
        entry.surfaceMaterial = game::SurfaceMaterial(look.surface);
        entry.grip = 1.0f;
        entry.drag = 0.0f;
        entry.surfaceType = look.type;
        entry.marksRenderer = host::Handle<host::Component>(&BuildMarks(root, look));
        if (look.particles)
            entry.particleEmitter = host::Handle<host::Component>(&BuildParticles(root, look));
        manager.groundMaterials.push_back(entry);
    }
}

} // namespace scenes
