// The player car's sounds: the simulated gears while driving through the input rig, what the loops
// do while the car is paused or has no driven wheels, impacts and bumps as one-shots, and the
// engine note as it is really heard through OpenAL's loopback output with the listener on the car.

#include "VehicleTestRig.h"

#include "content/SoundClips.h"
#include "host/audio/AudioListener.h"
#include "host/audio/AudioSettings.h"
#include "host/audio/AudioSource.h"
#include "host/audio/NullAudioDevice.h"
#include "host/audio/openal/OpenAlDevice.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/KeyCode.h"
#include "vehicle/VehicleAudio.h"
#include "vehicle/VehicleStandardInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Kestrel::test
{
namespace
{

using host::Vector3;

constexpr int kRate = 44100;

// A driven car with its sounds, on an audio device the test chooses.
struct SoundingCar
{
    VehicleTestRig rig{"MyStuntMobile"};
    host::AudioDevice* device = nullptr;
    VehicleController* car = nullptr;
    VehicleAudio* audio = nullptr;

    SoundingCar(host::AudioDevice* audioDevice, const TestCarSpec& build = {}, bool allLoops = true)
        : device(audioDevice)
    {
        host::AudioSettings::SetMasterVolume(1.0f);
        if (device != nullptr)
            rig.World().AddSystem(device);
        rig.AddGround();
        car = &rig.AddCar(VehicleSettings{}, {0.0f, 0.05f, 0.0f}, build);
        rig.CarRoot().AddComponent<VehicleStandardInput>();
        // The listener rides with the car, a little behind it, so the car is heard without Doppler.
        host::GameObject& ears = rig.World().CreateObject("Ears", &rig.CarRoot());
        ears.GetTransform().SetLocalPosition({0.0f, 1.0f, -3.0f});
        ears.AddComponent<host::AudioListener>();

        rig.CarRoot().SetActive(false);
        audio = &rig.CarRoot().AddComponent<VehicleAudio>();
        const content::SoundClips& clips = content::Sounds();
        audio->engine.audioSource = Loop("Engine", clips.engineLoop);
        if (allLoops)
        {
            audio->wheels.skidAudioSource = Loop("Skid", clips.tireSkid);
            audio->wind.windAudioSource = Loop("Wind", clips.wind);
            audio->engineExtras.transmissionAudioSource = Loop("Transmission", clips.transmissionWhine);
        }
        audio->wheels.bumpAudioClip = clips.suspensionBump;
        audio->impacts.hardImpactAudioClip = clips.hardImpact;
        audio->impacts.softImpactAudioClip = clips.softImpact;
        rig.CarRoot().SetActive(true);
        rig.Simulate(0.5f);
    }
    ~SoundingCar()
    {
        if (device != nullptr)
            rig.World().RemoveSystem(device);
    }
    host::Handle<host::AudioSource> Loop(const char* name, std::shared_ptr<host::AudioClip> clip)
    {
        host::GameObject& object = rig.World().CreateObject(name, &rig.CarRoot());
        auto& source = object.AddComponent<host::AudioSource>();
        source.clip = std::move(clip);
        source.playOnAwake = false;
        source.spatialBlend = 1.0f;
        source.volume = 0.0f;
        return host::Handle<host::AudioSource>(&source);
    }
    host::AudioSource& Source(const char* name)
    {
        return *rig.CarRoot().FindChild(name)->GetComponent<host::AudioSource>();
    }
};

TEST(VehicleAudio, BecomingActiveSwitchesOnContactsAndExtendedTireDataAndRaisesTheGearCount)
{
    VehicleTestRig rig;
    rig.AddGround();
    VehicleController& car = rig.AddCar(VehicleSettings{});
    ASSERT_FALSE(car.processContacts);
    rig.CarRoot().SetActive(false);
    auto& audio = rig.CarRoot().AddComponent<VehicleAudio>();
    audio.engine.gears = 1;
    rig.CarRoot().SetActive(true);
    EXPECT_TRUE(car.processContacts);
    EXPECT_TRUE(car.computeExtendedTireData);
    EXPECT_EQ(audio.engine.gears, 2);
}

TEST(VehicleAudio, FullThrottleClimbsThroughTheGearsAndTheEngineStaysInEachGearsBand)
{
    host::NullAudioDevice device;
    SoundingCar s(&device);
    EXPECT_EQ(s.audio->simulatedGear(), 0) << "standing";
    s.rig.Input().SetAxis("Vertical", 1.0f);
    int highest = 0;
    int upshifts = 0;
    int last = s.audio->simulatedGear();
    for (int i = 0; i < 600; ++i)
    {
        s.rig.Step();
        const int gear = s.audio->simulatedGear();
        ASSERT_GE(gear, last) << "no downshift at full throttle on the flat, frame " << i;
        upshifts += gear > last && last > 0 ? 1 : 0;
        last = gear;
        highest = std::max(highest, gear);
        ASSERT_LE(s.audio->simulatedEngineRpm(), s.audio->engine.maxRpm + 1.0f);
    }
    EXPECT_GE(highest, 3) << "12 s of full throttle reach third gear";
    EXPECT_EQ(upshifts, highest - 1) << "every gear taken in turn";
    // Rolling back in reverse is gear -1.
    s.rig.Input().SetAxis("Vertical", -1.0f);
    s.rig.Simulate(8.0f);
    EXPECT_LT(s.car->speed(), -1.0f);
    EXPECT_EQ(s.audio->simulatedGear(), -1);
    EXPECT_GT(s.audio->simulatedEngineRpm(), s.audio->engine.idleRpm);
}

class VehicleAudioHeard : public testing::Test
{
protected:
    void SetUp() override
    {
        loopback = host::OpenAlDevice::CreateLoopback(kRate);
        if (loopback == nullptr)
            GTEST_SKIP() << "no OpenAL loopback device";
    }
    std::unique_ptr<host::OpenAlDevice> loopback;
};

TEST_F(VehicleAudioHeard, APausedControllerStopsEveryLoopAndTheyComeBackAfterThePause)
{
    SoundingCar s(loopback.get());
    s.rig.Input().SetAxis("Vertical", 1.0f);
    s.rig.Simulate(1.0f);
    for (const char* name : {"Engine", "Skid", "Wind", "Transmission"})
        EXPECT_TRUE(s.Source(name).IsPlaying()) << name;
    s.car->SetPaused(true);
    s.rig.Step();
    for (const char* name : {"Engine", "Skid", "Wind", "Transmission"})
        EXPECT_FALSE(s.Source(name).IsPlaying()) << name;
    s.rig.Step(5);
    EXPECT_FALSE(s.Source("Engine").IsPlaying()) << "stays silent while paused";
    s.car->SetPaused(false);
    s.rig.Step();
    EXPECT_TRUE(s.Source("Engine").IsPlaying());
    // Disabling the component silences the car as well.
    s.audio->SetEnabled(false);
    s.rig.Step();
    EXPECT_FALSE(s.Source("Engine").IsPlaying());
}

TEST_F(VehicleAudioHeard, TheMenusVolumeSettingScalesEverythingTheCarPlays)
{
    SoundingCar s(loopback.get());
    s.rig.Input().SetAxis("Vertical", 1.0f);
    auto rms = [&]
    {
        s.rig.Simulate(0.1f); // OpenAL glides a gain change over a few milliseconds
        loopback->ClearCaptured();
        s.rig.Simulate(0.5f);
        double sum = 0.0;
        for (const float v : loopback->Captured())
            sum += static_cast<double>(v) * v;
        return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, loopback->Captured().size())));
    };
    s.rig.Simulate(1.0f);
    const double full = rms();
    EXPECT_GT(full, 0.01);
    host::AudioSettings::SetMasterVolume(0.5f); // what the menu's slider writes
    const double half = rms();
    EXPECT_NEAR(half / full, 0.5, 0.1);
    host::AudioSettings::SetMasterVolume(0.0f);
    EXPECT_EQ(rms(), 0.0);
    host::AudioSettings::SetMasterVolume(1.0f);
}

TEST_F(VehicleAudioHeard, ACarWithoutDrivenWheelsHasASilentEngine)
{
    TestCarSpec coasting;
    coasting.rearDrive = false;
    SoundingCar s(loopback.get(), coasting);
    s.rig.Input().SetAxis("Vertical", 1.0f);
    s.rig.Simulate(1.0f);
    EXPECT_FALSE(s.Source("Engine").IsPlaying());
    EXPECT_TRUE(s.Source("Wind").IsPlaying()) << "the other loops still run";
}

TEST(VehicleAudio, OnTheNullDeviceTheLoopsAreLeftAloneButTheEngineIsStillSimulated)
{
    host::NullAudioDevice device;
    SoundingCar s(&device);
    s.rig.Input().SetAxis("Vertical", 1.0f);
    s.rig.Simulate(3.0f);
    EXPECT_GT(s.audio->simulatedEngineRpm(), 2000.0f);
    EXPECT_FALSE(s.Source("Engine").IsPlaying());
    EXPECT_EQ(s.Source("Engine").volume, 0.0f);
    EXPECT_EQ(device.CountPlays("Engine Loop"), 0);
}

TEST(VehicleAudio, DrivingIntoAWallPlaysAHardImpactAtTheCar)
{
    host::NullAudioDevice device;
    SoundingCar s(&device);
    host::GameObject& wall = s.rig.World().CreateObject("Wall");
    wall.GetTransform().SetPosition({0.0f, 1.0f, 25.0f});
    wall.AddComponent<host::BoxCollider>().SetSize({20.0f, 2.0f, 1.0f});
    s.rig.Input().SetAxis("Vertical", 1.0f);
    int frames = 0;
    while (device.CountPlays("Hard Impact") == 0 && frames < 400)
    {
        s.rig.Step();
        ++frames;
    }
    ASSERT_GT(device.CountPlays("Hard Impact"), 0) << "no impact sound in 8 s";
    const host::PlayRecord* impact = nullptr;
    for (const host::PlayRecord& r : device.Played())
        if (r.clip == "Hard Impact")
            impact = &r;
    ASSERT_NE(impact, nullptr);
    EXPECT_TRUE(impact->oneShot || impact->object == "One shot audio");
    EXPECT_EQ(impact->object, "One shot audio");
    EXPECT_EQ(impact->spatialBlend, 1.0f);
    EXPECT_GT(impact->position.z, 20.0f) << "at the front of the car, by the wall";
    EXPECT_GE(impact->volume, 0.5f);
    EXPECT_LE(impact->volume, 1.2f);
    // The voice is one of the car's reused one-shot voices: it stops once its clip is over, and
    // impacts never add objects to the car.
    s.rig.Simulate(3.0f);
    std::vector<host::AudioSource*> sources;
    s.rig.World().FindObjectsOfType(sources);
    int voices = 0;
    for (host::AudioSource* source : sources)
        if (source->GetGameObject().Name() == "One shot audio")
        {
            ++voices;
            EXPECT_FALSE(source->IsPlaying());
        }
    EXPECT_EQ(voices, VehicleAudio::kOneShotVoices);
}

TEST(VehicleAudio, ALandingBumpsEachWheelOnceAndSoundsAfterThePhysicsStep)
{
    host::NullAudioDevice device;
    SoundingCar s(&device);
    s.rig.CarBody().SetVelocity({0.0f, 0.0f, 0.0f});
    s.rig.CarRoot().GetTransform().SetPosition({0.0f, 1.5f, 0.0f});
    device.ClearRecords();
    s.rig.Simulate(1.5f);
    int bumps = 0;
    for (const host::PlayRecord& r : device.Played())
        bumps += r.clip == "Suspension Bump" ? 1 : 0;
    EXPECT_GE(bumps, 4) << "each wheel lands with a bump";
    EXPECT_LE(bumps, 12) << "bumps are spaced, not one per step";
}

// The fundamental of a stretch of samples by autocorrelation, at a quarter of the rate (the engine
// note's harmonics stay well below that Nyquist): the shortest lag within 10 % of the best one between
// minHz and maxHz, so the period wins over its multiples.
float Fundamental(const std::vector<float>& x, float minHz, float maxHz)
{
    constexpr int kDecimate = 4;
    constexpr float kLowRate = static_cast<float>(kRate) / kDecimate;
    std::vector<double> y(x.size() / kDecimate);
    for (std::size_t i = 0; i < y.size(); ++i)
        for (int k = 0; k < kDecimate; ++k)
            y[i] += x[i * kDecimate + static_cast<std::size_t>(k)];
    const auto minLag = static_cast<std::size_t>(kLowRate / maxHz);
    const auto maxLag = static_cast<std::size_t>(kLowRate / minHz);
    std::vector<double> score(maxLag + 2, 0.0);
    double best = 0.0;
    for (std::size_t lag = minLag; lag <= maxLag + 1 && lag < y.size(); ++lag)
    {
        double sum = 0.0;
        double energy = 1e-12;
        for (std::size_t i = 0; i + lag < y.size(); ++i)
        {
            sum += y[i] * y[i + lag];
            energy += y[i] * y[i];
        }
        score[lag] = sum / energy;
        best = std::max(best, score[lag]);
    }
    for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag)
        if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1])
            return kLowRate / static_cast<float>(lag);
    return 0.0f;
}

TEST_F(VehicleAudioHeard, TheEngineNoteRisesWithRpmAndDropsAtEachUpshift)
{
    SoundingCar s(loopback.get(), {}, false); // the engine source alone
    loopback->ClearCaptured();
    s.rig.Input().SetAxis("Vertical", 1.0f);

    struct Window
    {
        float hz;
        float rpm; // engine plus throttle rpm at the end of the window
        int gear;
    };
    std::vector<Window> windows;
    constexpr int kFramesPerWindow = 5; // 0.1 s
    for (int w = 0; w < 100; ++w)      // 10 s
    {
        s.rig.Step(kFramesPerWindow);
        const std::span<const float> all = loopback->Captured();
        const std::size_t frames = all.size() / 2;
        const std::size_t take = std::min(frames, static_cast<std::size_t>(0.2f * kRate)); // the last 0.2 s
        std::vector<float> left;
        for (std::size_t f = frames - take; f < frames; ++f)
            left.push_back(all[f * 2]);
        windows.push_back({Fundamental(left, 25.0f, 120.0f), s.audio->simulatedEngineRpm(),
                           s.audio->simulatedGear()});
    }
    // The note is the engine loop's fundamental times the pitch the rpm gives.
    const EngineAudio& e = s.audio->engine;
    int checked = 0;
    int upshifts = 0;
    for (std::size_t i = 2; i < windows.size(); ++i)
    {
        const Window& w = windows[i];
        if (i < 15) // the throttle's share of the rpm settles in the first second and a half
        {
            upshifts += w.gear > windows[i - 1].gear && windows[i - 1].gear > 0 ? 1 : 0;
            continue;
        }
        // The analysed 0.2 s end with this window; the rpm at their middle is the previous window's.
        const float midRpm = windows[i - 1].rpm;
        const float expectedPitch = host::Mathf::Lerp(
            e.idlePitch, e.maxPitch, host::Mathf::InverseLerp(e.idleRpm, e.maxRpm, midRpm + e.throttleRpmBoost));
        const float expectedHz = content::kEngineLoopHz * expectedPitch;
        // Within a window the rpm moves a little; 8 % covers that and the window's resolution.
        EXPECT_NEAR(w.hz, expectedHz, expectedHz * 0.08f) << "window " << i << " gear " << w.gear;
        ++checked;
        if (w.gear > windows[i - 1].gear && windows[i - 1].gear > 0 && i + 4 < windows.size())
        {
            ++upshifts;
            // Before the shift the note is high; half a second after it, clearly lower.
            EXPECT_LT(windows[i + 4].hz, windows[i - 1].hz * 0.85f) << "upshift into gear " << w.gear;
        }
    }
    EXPECT_EQ(checked, 85);
    EXPECT_GE(upshifts, 2) << "10 s of full throttle shift at least twice";
    // Within first gear the note rises with the rpm.
    EXPECT_GT(windows[8].hz, windows[3].hz * 1.1f);
}

} // namespace
} // namespace Kestrel::test
