// Hot paths of the renderer's CPU side: particle simulation, mesh normals, and gathering a frame.
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Material.h"
#include "host/render/MeshFilter.h"
#include "host/render/MeshRenderer.h"
#include "host/render/NullRenderer.h"
#include "host/render/ParticleEffect.h"
#include "host/render/QualitySettings.h"

#include <benchmark/benchmark.h>

namespace
{

// Tire smoke at its worst: a full effect of long-lived particles, one frame of ageing per iteration.
void BM_ParticleSimulate(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    (void)host::QualitySettings::SetQualityLevel(5);
    host::World world;
    host::GameObject& object = world.CreateObject("smoke");
    // The object stays inactive while the effect is configured, so that when it becomes active
    // playOnAwake is already off and the particle limit is set.
    object.SetActive(false);
    auto& effect = object.AddComponent<host::ParticleEffect>();
    effect.playOnAwake = false;
    // The limit equals the number emitted below, so the burst fills the effect exactly.
    effect.maxParticles = count;
    effect.gravityModifier = 0.1f;
    object.SetActive(true);
    host::EmitParams puff;
    // At 1/60 s per iteration, a lifetime of 1e9 s would take 6e10 iterations to run out. No
    // particle expires during the run, so the load stays constant.
    puff.startLifetime = 1e9f;
    puff.velocity = {0.5f, 1.0f, 0.0f};
    (void)effect.Emit(puff, count);
    world.RunFrame(1.0f / 60);
    for (auto _ : state)
    {
        // Called directly instead of through RunFrame, so the rest of the world's frame work is
        // left out of the time.
        effect.Simulate(1.0f / 60);
        benchmark::DoNotOptimize(effect.Particles().data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    (void)host::QualitySettings::SetQualityLevel(host::QualitySettings::kDefaultLevel);
}
BENCHMARK(BM_ParticleSimulate)->Arg(280)->Arg(2048);

// A deformed car body: an n x n grid, normals recomputed after each dent.
void BM_MeshRecalculateNormals(benchmark::State& state)
{
    // With n = 64 the grid has 4,096 vertices and 63 x 63 x 2 = 7,938 triangles.
    const auto n = static_cast<int>(state.range(0));
    host::Mesh mesh;
    std::vector<host::Vector3> vertices;
    std::vector<std::int32_t> triangles;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            vertices.push_back(
                {static_cast<float>(x), 0.1f * static_cast<float>((x * z) % 7), static_cast<float>(z)});
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x)
        {
            // Index of the cell's corner in the row-by-row vertex list. For n = 64, x = 1, z = 0
            // it is 1, giving triangles (1, 65, 2) and (65, 66, 2). Both wind the same way, so
            // their normals point towards +y; a mixed winding would make neighbouring normals
            // cancel.
            const int i = z * n + x;
            triangles.insert(triangles.end(), {i, i + n, i + 1, i + n, i + n + 1, i + 1});
        }
    // Vertices go in first because the triangle indices refer to them.
    mesh.SetVertices(vertices);
    if (!mesh.SetTriangles(triangles))
        state.SkipWithError("bad grid");
    for (auto _ : state)
    {
        mesh.RecalculateNormals();
        mesh.RecalculateBounds();
        benchmark::DoNotOptimize(mesh.Normals().data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(vertices.size()));
}
BENCHMARK(BM_MeshRecalculateNormals)->Arg(64)->Unit(benchmark::kMicrosecond);

// The renderer's own share of a frame: gathering cameras and renderers into views for the backend.
void BM_NullRendererFrame(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    host::World world;
    host::NullRenderer renderer;
    world.CreateObject("camera").AddComponent<host::Camera>();
    // The props share one mesh and one material, so the "submissions" counter shows how the
    // renderer treats repeated pairs.
    auto mesh = host::Mesh::Create("prop");
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    (void)mesh->SetTriangles({0, 1, 2});
    auto material = host::Material::Create("prop");
    for (int i = 0; i < count; ++i)
    {
        host::GameObject& prop = world.CreateObject("prop");
        // Lays the props out in rows of 100: prop 234 stands at x = 34, z = 2.
        prop.GetTransform().SetPosition({static_cast<float>(i % 100), 0.0f, static_cast<float>(i / 100)});
        prop.AddComponent<host::MeshFilter>().mesh = mesh;
        prop.AddComponent<host::MeshRenderer>().materials.push_back(material);
    }
    // One full frame before timing, so first-frame work is not counted. The renderer is not
    // registered with the world, which is why the loop calls FrameEnd itself.
    world.RunFrame(1.0f / 60);
    for (auto _ : state)
        renderer.FrameEnd(world);
    state.SetItemsProcessed(state.iterations() * count);
    // Read from the last frame, so it is a per-frame figure and not a sum over the iterations.
    state.counters["submissions"] = static_cast<double>(renderer.LastFrame().drawSubmissions);
}
BENCHMARK(BM_NullRendererFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
