// VehicleAudio: body scrapes and scratches, wind, tire skid and off-road roll, and impacts.
#include "vehicle/VehicleAudio.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/math/Mathf.h"
#include "host/core/math/Random.h"
#include "host/physics/Rigidbody.h"
#include "vehicle/VehicleController.h"

#include <cmath>

namespace Kestrel
{

using host::Mathf::InverseLerp;
using host::Mathf::Lerp;

void VehicleAudio::DoBodyDragAudio(float now)
{
    const VehicleController& vehicle = *m_vehicle.Get();
    const float s = vehicle.localDragVelocity().Magnitude();
    const bool hard = vehicle.isHardDrag();
    const DragsAudio& d = drags;
    // The loop that does not match the contact gets speed 0, which is below the default cutout, so
    // SpeedBasedSound stops it when the scrape changes between hard and soft.
    SpeedBasedSound(d.hardDragAudioSource.Get(), hard ? s : 0.0f, dragCutoutSpeed, d.minSpeed, d.maxSpeed, 0.0f,
                    d.minPitch, d.maxPitch, d.minVolume, d.maxVolume);
    SpeedBasedSound(d.softDragAudioSource.Get(), hard ? 0.0f : s, dragCutoutSpeed, d.minSpeed, d.maxSpeed, 0.0f,
                    d.minPitch, d.maxPitch, d.minVolume, d.maxVolume);
    if (d.scratchAudioClip == nullptr || s <= d.scratchMinSpeed || !hard)
        return;
    host::Random& random = host::GlobalRandom();
    // Drawn in each frame of a hard scrape above scratchMinSpeed, so scratches fall irregularly;
    // the second test keeps them more than scratchMinInterval apart, 0.2 s by default.
    if (random.Value() < d.scratchRandomThreshold && now - m_lastScratchTime > d.scratchMinInterval)
    {
        const host::Vector3 at = GetTransform().TransformPoint(vehicle.localDragPosition());
        const float volume = random.Range(d.scratchMinVolume, d.scratchMaxVolume);
        const float pitch = random.Range(d.scratchMinPitch, d.scratchMaxPitch);
        PlayOneTime(d.scratchAudioClip, at, volume, pitch);
        m_lastScratchTime = now;
    }
}

void VehicleAudio::DoWindAudio()
{
    const host::Rigidbody* body = m_vehicle.Get()->cachedRigidbody();
    const float speed = body != nullptr ? body->Velocity().Magnitude() : 0.0f;
    // The volume range starts at 0, so the wind enters without a step at minSpeed. With the
    // defaults 16.5 m/s gives ratio 0.5, pitch 0.75 and volume 0.25.
    const float ratio = InverseLerp(wind.minSpeed, wind.maxSpeed, speed);
    ContinuousSound(wind.windAudioSource.Get(), ratio, wind.minPitch, wind.maxPitch, 0.0f, wind.maxVolume);
}

void VehicleAudio::DoTireAudio(float dt)
{
    float skidSum = 0.0f;
    float offroadSum = 0.0f;
    int offroadCount = 0;
    for (const WheelData& wd : m_vehicle.Get()->wheelData())
    {
        // A wheel without a ground material counts as not soft and feeds the skid sum.
        const bool soft = wd.groundMaterial != nullptr && wd.groundMaterial->surfaceType == SurfaceType::Soft;
        if (soft)
        {
            if (wd.grounded)
            {
                // Slip along y counts with either sign, so a wheel that slips while hardly moving
                // is still heard: 3 m/s with a slip of -2 gives 5.
                offroadSum += wd.velocity.Magnitude() + std::fabs(wd.tireSlip.y);
                ++offroadCount;
            }
        }
        else
        {
            skidSum += InverseLerp(wheels.skidMinSlip, wheels.skidMaxSlip, wd.combinedTireSlip);
        }
    }
    // The sum over the wheels, not their average: two wheels skidding fully already play at the top.
    m_skidRatio = Lerp(m_skidRatio, skidSum, skidRatioChangeRate * dt);
    ContinuousSound(wheels.skidAudioSource.Get(), m_skidRatio, wheels.skidMinPitch, wheels.skidMaxPitch, 0.0f,
                    wheels.skidMaxVolume);

    // An average, so the value stays a speed comparable with offroadMinSpeed and offroadMaxSpeed
    // however many wheels are on soft ground. With none it is 0, and the smoothed speed decays
    // until the cutout stops the loop: with the defaults at 60 frames/s, 10 m/s takes 16 frames to
    // fall below 0.02.
    const float offroad = offroadCount > 0 ? offroadSum / static_cast<float>(offroadCount) : 0.0f;
    m_offroadSpeed = Lerp(m_offroadSpeed, offroad, offroadSpeedChangeRate * dt);
    SpeedBasedSound(wheels.offroadAudioSource.Get(), m_offroadSpeed, offroadCutoutSpeed, wheels.offroadMinSpeed,
                    wheels.offroadMaxSpeed, 0.0f, wheels.offroadMinPitch, wheels.offroadMaxPitch,
                    wheels.offroadMinVolume, wheels.offroadMaxVolume);
}

// Runs from the controller's onImpact call, not from Update, so it reads the impact velocity and
// position as they stand at that call.
void VehicleAudio::DoImpactAudio()
{
    const VehicleController& vehicle = *m_vehicle.Get();
    const ImpactsAudio& im = impacts;
    const float speed = vehicle.localImpactVelocity().Magnitude();
    if ((im.hardImpactAudioClip == nullptr && im.softImpactAudioClip == nullptr) || speed <= im.minSpeed)
        return;
    const float t = InverseLerp(im.minSpeed, im.maxSpeed, speed);
    // A soft impact without a soft clip falls back to the hard one; a hard impact without a hard
    // clip stays silent and does not borrow the soft one.
    const std::shared_ptr<host::AudioClip>& clip =
        im.softImpactAudioClip != nullptr && !vehicle.isHardImpact() ? im.softImpactAudioClip
                                                                     : im.hardImpactAudioClip;
    if (clip == nullptr)
        return;
    host::Random& random = host::GlobalRandom();
    const float volume = Lerp(im.minVolume, im.maxVolume, t) + random.Range(-im.randomVolume, im.randomVolume);
    // With the defaults an impact at 5.05 m/s has t 0.5, so the pitch is 0.45 give or take 0.2.
    const float pitch = Lerp(im.minPitch, im.maxPitch, t) + random.Range(-im.randomPitch, im.randomPitch);
    PlayOneTime(clip, GetTransform().TransformPoint(vehicle.localImpactPosition()), volume, pitch);
}

} // namespace Kestrel
