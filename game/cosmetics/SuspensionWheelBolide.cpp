// SuspensionWheelBolide: parts following the wheels, front hubs steering.
#include "game/cosmetics/SuspensionWheelBolide.h"

#include "host/core/GameObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/core/math/Mathf.h"

// Copies wheel positions to the suspension parts first, then turns the front hubs, so hub
// directions are measured after the parts have moved. A missing object skips just its own pair.
void SuspensionWheelBolide::LateUpdate()
{
    const std::pair<Part*, Part*> follow[] = {
        {&suspensionFL, &wheelFL}, {&suspensionFR, &wheelFR}, {&suspensionBL, &wheelBL}, {&suspensionBR, &wheelBR}};
    for (const auto& [part, wheel] : follow)
        if (host::GameObject* p = part->Get(); p != nullptr && wheel->Get() != nullptr)
            p->GetTransform().SetPosition(wheel->Get()->GetTransform().Position());

    // At 60 frames per second 20 / 60 turns a third of the way; at 10 the product is 2 and the cap
    // stops the hub overshooting.
    const float share = host::Mathf::Min(GetWorld().GetTime().deltaTime * trunSpeed, 1.0f);
    const std::pair<Part*, Part*> hubs[] = {{&susLook_FL, &wheelLook_FL}, {&susLook_FR, &wheelLook_FR}};
    for (const auto& [hub, look] : hubs)
    {
        host::GameObject* h = hub->Get();
        const host::GameObject* l = look->Get();
        if (h == nullptr || l == nullptr)
            continue;
        host::Vector3 v = l->GetTransform().Position() - h->GetTransform().Position();
        v.y = 0.0f;
        // With the look point straight above or below, no horizontal direction is left to build a
        // rotation from, so the hub keeps its current one.
        if (v.SqrMagnitude() < 1e-10f)
            continue;
        const host::Quaternion wanted = host::Quaternion::LookRotation(-v, host::Vector3::Up());
        h->GetTransform().SetRotation(host::Quaternion::Slerp(h->GetTransform().Rotation(), wanted, share));
    }
}
