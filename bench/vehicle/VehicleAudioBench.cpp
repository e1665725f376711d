// The player car's audio work for one frame: engine through the simulated gearbox, turbo and
// transmission whines, skid and off-road sums over four wheels, drags and wind, with every loop
// source set (an audible OpenAL loopback device in the world) and with the null device of headless
// runs, where the loops are left alone. The device's own mixing is not part of the figure.
// BM_PlayerCarStepWithAudio is BM_PlayerCarStep's car and course with VehicleAudio on it, which
// switches on the controller's contact processing and extended tire data: compare the two.
//   bench_vehicle --benchmark_filter='VehicleAudio|PlayerCarStep'

#include "VehicleTestRig.h"

#include "content/SoundClips.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioDevice.h"
#include "host/audio/openal/OpenAlDevice.h"
#include "host/core/GameObject.h"
#include "host/physics/CollisionMesh.h"
#include "vehicle/VehicleAudio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

host::Handle<host::AudioSource> Loop(host::GameObject& car, const char* name, std::shared_ptr<host::AudioClip> clip)
{
    host::GameObject& object = car.GetWorld().CreateObject(name, &car);
    auto& source = object.AddComponent<host::AudioSource>();
    source.clip = std::move(clip);
    source.playOnAwake = false;
    source.spatialBlend = 1.0f;
    return host::Handle<host::AudioSource>(&source);
}

void RunAudioFrames(benchmark::State& state, host::AudioDevice* device)
{
    Kestrel::test::VehicleTestRig rig;
    rig.World().AddSystem(device);
    rig.AddGround();
    Kestrel::VehicleController& car = rig.AddCar(Kestrel::VehicleSettings{});
    host::GameObject& root = rig.CarRoot();
    root.AddComponent<host::AudioListener>();
    root.SetActive(false);
    auto& audio = root.AddComponent<Kestrel::VehicleAudio>();
    const content::SoundClips& clips = content::Sounds();
    audio.engine.audioSource = Loop(root, "Engine", clips.engineLoop);
    audio.engineExtras.turboAudioSource = Loop(root, "Turbo", clips.turboWhine);
    audio.engineExtras.transmissionAudioSource = Loop(root, "Transmission", clips.transmissionWhine);
    audio.wheels.skidAudioSource = Loop(root, "Skid", clips.tireSkid);
    audio.wheels.offroadAudioSource = Loop(root, "Offroad", clips.offRoadRoll);
    audio.drags.hardDragAudioSource = Loop(root, "HardDrag", clips.scrape);
    audio.drags.softDragAudioSource = Loop(root, "SoftDrag", clips.offRoadRoll);
    audio.wind.windAudioSource = Loop(root, "Wind", clips.wind);
    root.SetActive(true);
    car.throttleInput = 1.0f;
    car.steerInput = 0.4f;
    rig.Simulate(3.0f); // moving, in a gear, every loop started
    for (auto _ : state)
    {
        audio.Update();
        benchmark::DoNotOptimize(audio.simulatedEngineRpm());
    }
    state.counters["gear"] = audio.simulatedGear();
    rig.World().RemoveSystem(device);
}

void BM_VehicleAudioFrame(benchmark::State& state)
{
    std::unique_ptr<host::OpenAlDevice> device = host::OpenAlDevice::CreateLoopback();
    if (device == nullptr)
    {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    RunAudioFrames(state, device.get());
}
BENCHMARK(BM_VehicleAudioFrame)->Unit(benchmark::kMicrosecond);

void BM_VehicleAudioFrameNullDevice(benchmark::State& state)
{
    host::NullAudioDevice device;
    RunAudioFrames(state, &device);
}
BENCHMARK(BM_VehicleAudioFrameNullDevice)->Unit(benchmark::kMicrosecond);

void BM_PlayerCarStepWithAudio(benchmark::State& state)
{
    host::NullAudioDevice device;
    Kestrel::test::VehicleTestRig rig;
    rig.World().AddSystem(&device);
    // The course and car of BM_PlayerCarStep.
    rig.AddGroundMesh(host::CollisionMesh::Grid(400.0f, 400.0f, 160, 160, [](float x, float z)
                                                { return 0.05f * std::sin(x * 0.2f) * std::cos(z * 0.2f); }));
    Kestrel::VehicleSettings settings;
    settings.maxDriveForce = 3500.0f;
    settings.maxSpeedForward = 12.0f;
    settings.wheelUpdateRate = Kestrel::UpdateRate::PerPhysicsStep;
    settings.wheelPositionMode = Kestrel::PositionMode::Fast;
    Kestrel::VehicleController& car = rig.AddCar(settings, {0.0f, 0.3f, 0.0f});
    host::GameObject& root = rig.CarRoot();
    root.SetActive(false);
    auto& audio = root.AddComponent<Kestrel::VehicleAudio>();
    const content::SoundClips& clips = content::Sounds();
    audio.engine.audioSource = Loop(root, "Engine", clips.engineLoop);
    audio.wheels.skidAudioSource = Loop(root, "Skid", clips.tireSkid);
    audio.wind.windAudioSource = Loop(root, "Wind", clips.wind);
    root.SetActive(true);
    car.throttleInput = 0.6f;
    car.steerInput = 0.3f;
    rig.Simulate(2.0f);
    for (auto _ : state)
    {
        car.throttleInput = 0.6f;
        car.steerInput = 0.3f;
        rig.Step();
    }
    state.counters["ns_per_car_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    rig.World().RemoveSystem(&device);
}
BENCHMARK(BM_PlayerCarStepWithAudio)->Unit(benchmark::kMicrosecond);

} // namespace
