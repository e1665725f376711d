// VehicleDebug: the two resets and where they put the vehicle.
#include "vehicle2/VehicleDebug.h"

#include "game/Level.h"
#include "game/LevelManager_734.h"
#include "vehicle2/VehicleDamage.h"

#include "host/core/GameObject.h"
#include "host/core/Routine.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Rigidbody.h"
#include "host/ui/Input.h"
#include "host/ui/InputRig.h"

namespace
{
// tr and busy are references held across the wait, so the component that owns them must outlive
// the routine. The vehicle is turned and then lifted 1 m from where it stands, and its velocities
// are cleared so that it drops from rest.
host::Routine ResetRotation(host::Transform& tr, host::Rigidbody* rb, host::Vector3 euler, bool& busy)
{
    co_await host::NextFixedStep();
    tr.SetEulerAngles(euler);
    tr.SetPosition(tr.Position() + host::Vector3(0.0f, 1.0f, 0.0f));
    if (rb != nullptr)
    {
        rb->SetVelocity(host::Vector3::Zero());
        rb->SetAngularVelocity(host::Vector3::Zero());
    }
    busy = false;
}

host::Routine ResetPosition(host::Transform& tr, host::Rigidbody* rb, host::Vector3 pos, bool& busy)
{
    // The move comes before the wait, and the velocities are cleared on the fixed step after it.
    // Rotation is left as it was.
    tr.SetPosition(pos);
    co_await host::NextFixedStep();
    if (rb != nullptr)
    {
        rb->SetVelocity(host::Vector3::Zero());
        rb->SetAngularVelocity(host::Vector3::Zero());
    }
    busy = false;
}
} // namespace

void VehicleDebug::Start()
{
    // Set first, so that each early return below leaves a usable start.
    spawnPos = GetTransform().Position();
    spawnRot = GetTransform().LocalEulerAngles();
    // The level's start marker when a session runs this level; otherwise the vehicle's own start.
    const LevelManager_734* session = LevelManager_734::m_Instance.Get();
    const int index = LevelManager_734::m_currentLevel;
    if (session == nullptr || index < 0 || index >= static_cast<int>(session->m_level.size()))
        return;
    const host::GameObject* marker = session->m_level[static_cast<std::size_t>(index)].Pos.Get();
    if (marker == nullptr)
        return;
    spawnPos = marker->GetTransform().Position();
    spawnRot = marker->GetTransform().LocalEulerAngles();
}

void VehicleDebug::Update()
{
    const host::InputRig& rig = *host::Input();
    if (rig.GetButtonDown("Reset Rotation"))
        StartResetRotation();
    // Tested every frame, so fallLimit has to lie below spawnPos.y; otherwise the vehicle would be
    // reset again and again.
    if (rig.GetButtonDown("Reset Position") || GetTransform().Position().y < fallLimit)
        StartResetPosition();
}

void VehicleDebug::ResetingFun()
{
    StartResetRotation();
}
void VehicleDebug::ResetingFun2()
{
    StartResetPosition();
}

void VehicleDebug::StartResetRotation()
{
    // Either reset mends the vehicle.
    if (VehicleDamage* damage = GetGameObject().GetComponent<VehicleDamage>())
        damage->Repair();
    // Both resets share this flag, and whichever routine finishes first clears it.
    m_resetting = true;
    StartRoutine(ResetRotation(GetTransform(), GetGameObject().GetComponent<host::Rigidbody>(), spawnRot,
                               m_resetting));
}

void VehicleDebug::StartResetPosition()
{
    // Stops Update from starting another reset on each frame spent below the limit. Above the
    // limit a button press still goes through, even while a reset is running.
    if (m_resetting && GetTransform().Position().y < fallLimit)
        return; // a fall reset already under way
    if (VehicleDamage* damage = GetGameObject().GetComponent<VehicleDamage>())
        damage->Repair();
    m_resetting = true;
    StartRoutine(ResetPosition(GetTransform(), GetGameObject().GetComponent<host::Rigidbody>(), spawnPos,
                               m_resetting));
}
