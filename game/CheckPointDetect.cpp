// CheckPointDetect: the reset pose a checkpoint gives the car.
#include "game/CheckPointDetect.h"

#include "game/LevelTriggerRules.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/core/Log.h"
#include "host/physics/Collider.h"
#include "vehicle/VehicleStandardInput.h"

// Makes each check that can turn a contact away before it writes anything, so a refused contact
// leaves the car's stored pose and this checkpoint unchanged, and a later contact can still take
// it.
void CheckPointDetect::OnTriggerEnter(host::Collider& other)
{
    if (once || other.GetGameObject().Layer() != game::triggers::kPlayerCarLayer)
        return;
    host::GameObject* root = other.GetGameObject().Root();
    auto* input = root ? root->GetComponent<Kestrel::VehicleStandardInput>() : nullptr;
    if (input == nullptr)
        return;
    const host::GameObject& self = GetGameObject();
    if (self.Children().empty())
    {
        host::LogWarning(Describe() + ": a checkpoint needs a child that marks its reset point");
        return;
    }
    input->m_pos = self.Children().front()->GetTransform().Position();
    // Turning the child alone does not change the reset heading; the checkpoint itself has to be
    // turned.
    input->m_rot = self.GetTransform().Rotation();
    // A missing or inactive sound skips only the playback.
    if (host::AudioSource* sound = self.GetComponent<host::AudioSource>();
        sound && sound->IsActiveAndEnabled())
        sound->Play();
    once = true;
}
