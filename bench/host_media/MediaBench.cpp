// Per-frame work of the audio device, the input rig and rich-text labels.
#include "host/audio/AudioClip.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioDevice.h"
#include "host/core/World.h"
#include "host/ui/InputRig.h"
#include "host/ui/RichText.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{

// Eight cars' worth of looping sources (engine, turbo, transmission, skid, off-road, drags, wind).
void BM_AudioDeviceFrame(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    host::World world;
    host::NullAudioDevice device;
    world.CreateObject("listener").AddComponent<host::AudioListener>();
    auto clip = host::AudioClip::Create("loop", 1, 22050, std::vector<float>(22050));
    for (int i = 0; i < count; ++i)
    {
        auto& source = world.CreateObject("car sound").AddComponent<host::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.spatialBlend = 1.0f;
        source.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 5.0f});
        source.Play();
    }
    world.RunFrame(1.0f / 60);
    for (auto _ : state)
        device.FrameEnd(world);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AudioDeviceFrame)->Arg(64);

// Latching every key, a dozen buttons and axes at the start of a frame.
void BM_InputRigLatch(benchmark::State& state)
{
    host::World world;
    host::InputRig rig;
    const char* names[] = {"Horizontal", "Vertical",        "Jump",           "Fire2", "Fire3",
                           "Restart",    "Joystick Look X", "Joystick Look Y"};
    for (const char* name : names)
        rig.SetAxis(name, 0.5f);
    rig.PressButton("Restart");
    for (auto _ : state)
    {
        rig.FrameBegin(world);
        benchmark::DoNotOptimize(rig.GetAxis("Horizontal"));
    }
}
BENCHMARK(BM_InputRigLatch);

// The colour-cycling label's text: one colour run per letter, rebuilt at every change.
void BM_ParseRichTextPerLetterRuns(benchmark::State& state)
{
    std::string text;
    for (char c : std::string("New Car is Available"))
        text += std::string("<color=#FF8800FF>") + c + "</color>";
    for (auto _ : state)
        benchmark::DoNotOptimize(host::ParseRichText(text, host::Color::White()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseRichTextPerLetterRuns);

} // namespace
