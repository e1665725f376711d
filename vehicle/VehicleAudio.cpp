// VehicleAudio: activation, the frame and step order, the loops' shared operations and one-shots.
#include "vehicle/VehicleAudio.h"

#include "host/audio/AudioClip.h"
#include "host/audio/AudioDevice.h"
#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

using host::Mathf::InverseLerp;
using host::Mathf::Lerp;

// Runs at each activation, so it must bear repeating: the listener is added once, and voices that
// still exist are kept.
void VehicleAudio::OnEnable()
{
    m_vehicle = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
    VehicleController* vehicle = m_vehicle.Get();
    if (vehicle != nullptr)
    {
        vehicle->processContacts = true;
        vehicle->computeExtendedTireData = true;
        if (!m_listening)
        {
            // The handle reads empty once this component is gone, so the listener never calls a
            // destroyed object; while disabled it stays quiet.
            vehicle->onImpact.push_back(
                [self = host::Handle<VehicleAudio>(this)]
                {
                    if (VehicleAudio* audio = self.Get(); audio != nullptr && audio->IsActiveAndEnabled())
                        audio->DoImpactAudio();
                });
            m_listening = true;
        }
    }
    MakeOneShotVoices();
    if (engine.gears < 2)
        engine.gears = 2;
    // Until the first gear change picks a rate, the engine speed is smoothed at the upshift rate.
    m_engineRpmDamp = engine.gearUpRpmRate;
    m_wheelsRpm = 0.0f;
}

void VehicleAudio::OnDisable()
{
    StopAllLoops();
}

// The order matters. DoEngineAudio sets the gear and engine speed that DoEngineExtraAudio reads,
// and both compare the gear with m_lastGear, so the last gear and throttle are stored after them.
// Storing them earlier would hide gear changes and throttle releases.
void VehicleAudio::Update()
{
    const VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr)
        return;
    const host::AudioDevice* device = GetWorld().GetSystem<host::AudioDevice>();
    m_audible = device != nullptr && !device->IsSilent();
    // Returning before the sound steps keeps the simulated gear and speeds still during a pause;
    // loops that are due start again through StartLoop afterwards.
    if (vehicle->paused())
    {
        StopAllLoops();
        return;
    }
    const host::Time& time = GetWorld().GetTime();
    const float dt = time.deltaTime;
    DoEngineAudio(dt);
    DoEngineExtraAudio(dt, time.time);
    DoBodyDragAudio(time.time);
    DoWindAudio();
    DoTireAudio(dt);
    PlayPendingBumps();
    m_lastGear = m_gear;
    m_lastThrottleInput = vehicle->throttleInput;
}

void VehicleAudio::FixedUpdate()
{
    const VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr)
        return;
    const std::vector<WheelData>& wheelData = vehicle->wheelData();
    // The bump memory runs parallel to the controller's wheels, index by index, so a changed count
    // resets the memory of all wheels.
    if (m_audioData.size() != wheelData.size())
        m_audioData.assign(wheelData.size(), WheelAudioData{}); // only when the wheel count changes
    if (vehicle->paused() || wheels.bumpAudioClip == nullptr)
        return;
    const float now = GetWorld().GetTime().time;
    for (std::size_t i = 0; i < wheelData.size(); ++i)
    {
        WheelAudioData& memory = m_audioData[i];
        const float delta = wheelData[i].downforce - memory.lastDownforce;
        memory.lastDownforce = wheelData[i].downforce;
        // A bump is a sharp rise in load within one physics step; with a positive threshold a
        // falling load is ignored. The 0.03 s gap keeps one landing from sounding on several steps
        // in a row.
        if (delta > wheels.bumpMinForceDelta && now - memory.lastWheelBumpTime > 0.03f)
        {
            // With the default settings a rise of 10000 N lies halfway between 2000 and 18000, so
            // the volume is 0.4, halfway between 0.2 and 0.6. A second bump before the next frame
            // replaces this one.
            memory.pendingVolume =
                Lerp(wheels.bumpMinVolume, wheels.bumpMaxVolume,
                     InverseLerp(wheels.bumpMinForceDelta, wheels.bumpMaxForceDelta, delta));
            memory.lastWheelBumpTime = now;
        }
    }
}

// Called from Update after its null check, so the controller is there. Both sizes bound the loop
// because m_audioData is resized in the physics step alone and may lag behind the wheels for a
// frame.
void VehicleAudio::PlayPendingBumps()
{
    const VehicleController* vehicle = m_vehicle.Get();
    const std::vector<WheelData>& wheelData = vehicle->wheelData();
    for (std::size_t i = 0; i < m_audioData.size() && i < wheelData.size(); ++i)
    {
        WheelAudioData& memory = m_audioData[i];
        if (memory.pendingVolume <= 0.0f)
            continue;
        if (wheelData[i].transform != nullptr)
            PlayOneTime(wheels.bumpAudioClip, wheelData[i].transform->GetTransform().Position(),
                        memory.pendingVolume);
        memory.pendingVolume = 0.0f;
    }
}

void VehicleAudio::StartLoop(host::AudioSource& source) const
{
    source.loop = true;
    // Play is called just when the loop is silent, since calling it every frame could restart the
    // clip each time. A disabled source is left alone.
    if (!source.IsPlaying() && source.IsActiveAndEnabled())
        source.Play();
}

void VehicleAudio::ContinuousSound(host::AudioSource* source, float ratio, float minPitch, float maxPitch,
                                   float minVolume, float maxVolume) const
{
    if (source == nullptr || !m_audible)
        return;
    // Set before StartLoop, so a loop that starts now begins with the right values. A ratio of 0
    // leaves it running at minVolume rather than stopping it.
    source->pitch = Lerp(minPitch, maxPitch, ratio);
    source->volume = Lerp(minVolume, maxVolume, ratio);
    StartLoop(*source);
}

void VehicleAudio::ContinuousPitch(host::AudioSource* source, float ratio, float minPitch, float maxPitch) const
{
    if (source == nullptr || !m_audible)
        return;
    source->pitch = Lerp(minPitch, maxPitch, ratio);
    StartLoop(*source);
}

// Moves the volume towards the target by the share dt times rate of the gap, so the steps shrink
// as it gets near. With the engine defaults and a dt of 1/60 s, rising at 48 covers 0.8 of the gap
// (0.4 towards 0.6 gives 0.56), and falling at 16 covers about 0.27.
void VehicleAudio::VolumeChange(host::AudioSource* source, float target, float rateUp, float rateDown,
                                float dt) const
{
    if (source == nullptr || !m_audible)
        return;
    const float rate = source->volume < target ? rateUp : rateDown;
    source->volume = Lerp(source->volume, target, dt * rate);
}

void VehicleAudio::SpeedBasedSound(host::AudioSource* source, float speed, float cutoutSpeed, float minSpeed,
                                   float maxSpeed, float cutoutPitch, float minPitch, float maxPitch,
                                   float minVolume, float maxVolume) const
{
    if (source == nullptr || !m_audible)
        return;
    // Callers pass speed 0 to silence the loop, which works as long as cutoutSpeed is above 0.
    if (speed < cutoutSpeed)
    {
        if (source->IsPlaying())
            source->Stop();
        return;
    }
    if (speed < minSpeed)
    {
        // Fades in from silence between cutoutSpeed and minSpeed and meets the other branch at
        // minPitch and minVolume, so crossing minSpeed makes no jump. With the off-road defaults,
        // 0.51 m/s gives t 0.5, pitch 0.15 and volume 0.15.
        const float t = InverseLerp(cutoutSpeed, minSpeed, speed);
        source->pitch = Lerp(cutoutPitch, minPitch, t);
        source->volume = Lerp(0.0f, minVolume, t);
    }
    else
    {
        const float t = InverseLerp(minSpeed, maxSpeed, speed);
        source->pitch = Lerp(minPitch, maxPitch, t);
        source->volume = Lerp(minVolume, maxVolume, t);
    }
    StartLoop(*source);
}

void VehicleAudio::StopAllLoops()
{
    host::AudioSource* loops[] = {engine.audioSource.Get(),
                                  engineExtras.turboAudioSource.Get(),
                                  engineExtras.transmissionAudioSource.Get(),
                                  wheels.skidAudioSource.Get(),
                                  wheels.offroadAudioSource.Get(),
                                  drags.hardDragAudioSource.Get(),
                                  drags.softDragAudioSource.Get(),
                                  wind.windAudioSource.Get()};
    for (host::AudioSource* source : loops)
        if (source != nullptr && source->IsPlaying())
            source->Stop();
}

// The voices hang under the car's root, so a sound travels with the car after PlayOneTime has
// placed it.
void VehicleAudio::MakeOneShotVoices()
{
    host::World& world = GetWorld();
    for (host::Handle<host::AudioSource>& voice : m_voices)
    {
        if (voice.Get() != nullptr)
            continue; // made before (a copied car brings its own)
        host::AudioSource* source = nullptr;
        if (const host::AudioSource* templateSource = audioClipTemplate.Get())
        {
            host::GameObject& object = world.Instantiate(templateSource->GetGameObject(), GetGameObject().Root());
            source = object.GetComponent<host::AudioSource>();
        }
        else
        {
            host::GameObject& object = world.CreateObject("One shot audio", GetGameObject().Root());
            source = &object.AddComponent<host::AudioSource>();
            source->spatialBlend = 1.0f;
        }
        if (source == nullptr)
            continue;
        source->playOnAwake = false;
        source->loop = false;
        voice = host::Handle<host::AudioSource>(source);
    }
}

host::GameObject* VehicleAudio::PlayOneTime(const std::shared_ptr<host::AudioClip>& clip, host::Vector3 position,
                                            float volume, float pitch)
{
    if (volume < 0.01f || pitch < 0.01f || clip == nullptr)
        return nullptr;
    // The voice that fell silent first (or the one whose clip ends soonest) takes the new sound.
    int chosen = -1;
    // Empty voices are skipped. The strict comparison keeps the lowest index on a tie, such as
    // between unused voices that still stand at 0.
    for (int i = 0; i < kOneShotVoices; ++i)
        if (m_voices[static_cast<std::size_t>(i)].Get() != nullptr &&
            (chosen < 0 || m_voiceFreeAt[static_cast<std::size_t>(i)] < m_voiceFreeAt[static_cast<std::size_t>(chosen)]))
            chosen = i;
    if (chosen < 0)
        return nullptr;
    host::AudioSource& source = *m_voices[static_cast<std::size_t>(chosen)].Get();
    host::GameObject& object = source.GetGameObject();
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetRotation(host::Quaternion::Identity());
    if (source.IsActiveAndEnabled())
    {
        source.clip = clip;
        source.volume = volume;
        source.pitch = pitch;
        source.dopplerLevel = 0.0f;
        source.Play();
    }
    // Pitch stretches the playing time: a 2 s clip at pitch 0.5 lasts 4 s. The check at the top
    // turns away pitches below 0.01, so this never divides by zero.
    m_voiceFreeAt[static_cast<std::size_t>(chosen)] = GetWorld().GetTime().unscaledTime + clip->Length() / pitch;
    return &object;
}

} // namespace Kestrel
