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
    if (engine.gears < 2)
        engine.gears = 2;
    m_engineRpmDamp = engine.gearUpRpmRate;
    m_wheelsRpm = 0.0f;
}

void VehicleAudio::OnDisable()
{
    StopAllLoops();
}

void VehicleAudio::Update()
{
    const VehicleController* vehicle = m_vehicle.Get();
    if (vehicle == nullptr)
        return;
    const host::AudioDevice* device = GetWorld().GetSystem<host::AudioDevice>();
    m_audible = device != nullptr && device->BackendName() != "null";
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
        if (delta > wheels.bumpMinForceDelta && now - memory.lastWheelBumpTime > 0.03f)
        {
            memory.pendingVolume =
                Lerp(wheels.bumpMinVolume, wheels.bumpMaxVolume,
                     InverseLerp(wheels.bumpMinForceDelta, wheels.bumpMaxForceDelta, delta));
            memory.lastWheelBumpTime = now;
        }
    }
}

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
    if (!source.IsPlaying() && source.IsActiveAndEnabled())
        source.Play();
}

void VehicleAudio::ContinuousSound(host::AudioSource* source, float ratio, float minPitch, float maxPitch,
                                   float minVolume, float maxVolume) const
{
    if (source == nullptr || !m_audible)
        return;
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
    if (speed < cutoutSpeed)
    {
        if (source->IsPlaying())
            source->Stop();
        return;
    }
    if (speed < minSpeed)
    {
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

host::GameObject* VehicleAudio::PlayOneTime(const std::shared_ptr<host::AudioClip>& clip, host::Vector3 position,
                                            float volume, float pitch)
{
    if (volume < 0.01f || pitch < 0.01f || clip == nullptr)
        return nullptr;
    host::World& world = GetWorld();
    host::GameObject* object = nullptr;
    if (const host::AudioSource* templateSource = audioClipTemplate.Get())
    {
        const host::GameObject& original = templateSource->GetGameObject();
        object = &world.Instantiate(original, original.Parent());
        object->GetTransform().SetPosition(position);
        object->GetTransform().SetRotation(host::Quaternion::Identity());
    }
    else
    {
        object = &world.CreateObject("One shot audio", GetGameObject().Root());
        object->GetTransform().SetPosition(position);
    }
    host::AudioSource* source = object->GetComponent<host::AudioSource>();
    if (source == nullptr)
    {
        source = &object->AddComponent<host::AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 1.0f;
    }
    if (source->IsActiveAndEnabled())
    {
        source->clip = clip;
        source->volume = volume;
        source->pitch = pitch;
        source->dopplerLevel = 0.0f;
        source->Play();
    }
    world.Destroy(object, clip->Length() / pitch);
    return object;
}

} // namespace Kestrel
