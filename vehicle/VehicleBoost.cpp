/*
 * Turns a key into the Boost flag and starts two particle effects and a sound from it. Start looks
 * up the controller when none was set; Update then reads the key, settles the flag and acts on it,
 * with once keeping the effects from being started again in each frame of a boost.
 */
#include "vehicle/VehicleBoost.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/render/ParticleEffect.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"
#include "vehicle/VehicleController.h"

namespace Kestrel
{

void VehicleBoost::Start()
{
    if (!target)
        target = host::Handle<VehicleController>(GetGameObject().GetComponent<VehicleController>());
}

void VehicleBoost::Update()
{
    const VehicleController* controller = target.Get();
    const host::InputRig* input = host::Input();
    if (controller == nullptr || input == nullptr)
        return;

    const bool released = input->GetKeyUp(kBoostKey);
    // The throttle is looked at just when the key goes down, so a throttle that reaches -1 later
    // does not end the boost.
    if (input->GetKeyDown(kBoostKey) && controller->throttleInput != -1.0f)
        Boost = true;
    // Handled after the press, so a press and release within one frame leave the flag off.
    if (released)
        Boost = false;

    host::ParticleEffect* left = BoostL.Get();
    host::ParticleEffect* right = BoostR.Get();
    host::AudioSource* sound = BoostSound.Get();
    if (Boost)
    {
        if (!once)
        {
            if (left != nullptr)
                left->Play();
            if (right != nullptr)
                right->Play();
            if (sound != nullptr)
                sound->Play();
            once = true;
        }
    }
    else if (left != nullptr && left->IsPlaying())
    {
        left->Stop();
        if (right != nullptr)
            right->Stop();
        if (sound != nullptr)
            sound->Stop();
        once = false;
    }
}

} // namespace Kestrel
