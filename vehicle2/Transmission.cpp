// Transmission: the shared activation and the hand-off to the output links.
#include "vehicle2/Transmission.h"

#include "vehicle2/DriveForce.h"
#include "vehicle2/FamilyMath.h"
#include "vehicle2/VehicleParent.h"

#include "host/core/GameObject.h"
#include "host/core/World.h"

void Transmission::Awake()
{
    m_time = &GetWorld().GetTime();
    vp = GetGameObject().GetComponentInParent<VehicleParent>();
    targetDrive = GetGameObject().GetComponent<DriveForce>();
    // The output template is a second drive on the same object, made here so it is never an input.
    newDrive = &GetGameObject().AddComponent<DriveForce>();
}

void Transmission::Start()
{
    m_outputs.clear();
    for (const host::Handle<DriveForce>& d : outputDrives)
        if (DriveForce* f = d.Get())
            m_outputs.push_back(f);
}

void Transmission::SetOutputDrives(float ratio)
{
    if (targetDrive == nullptr || m_outputs.empty())
        return; // nothing to hand out; the feedback keeps its value
    int n = 0;
    for (const DriveForce* d : m_outputs)
        n += d->active ? 1 : 0;
    if (n == 0)
    {
        // Every output switched off: nothing to average. The engine then sees a free-running gearbox.
        family::WarnOnce(m_warnedNoOutputs, "transmission: no active output links; reporting 0 feedback rpm");
        targetDrive->feedbackRPM = 0.0f;
        return;
    }
    const float factor = host::Mathf::Pow(1.0f / static_cast<float>(n), driveDividePower);
    float sum = 0.0f;
    for (DriveForce* d : m_outputs)
    {
        if (!d->active)
            continue;
        sum += skidSteerDrive ? family::Abs(d->feedbackRPM) : d->feedbackRPM;
        d->SetDrive(*newDrive, factor);
    }
    targetDrive->feedbackRPM = (sum / static_cast<float>(n)) * ratio;
}
