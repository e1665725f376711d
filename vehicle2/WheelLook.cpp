// Wheel: what the renderer shows of the tire and rim: a bare rim glowing where it scrapes sparks
// off the ground, and a tire flattening where it meets the ground as it loses air.
#include "vehicle2/Wheel.h"

#include "vehicle2/FamilyMath.h"
#include "vehicle2/GroundSurface.h"
#include "vehicle2/Suspension.h"

#include "host/core/World.h"
#include "host/render/Material.h"
#include "host/render/MeshRenderer.h"

namespace
{
// Works on per-wheel material copies made by UseLookMaterials; UpdateLook then turns contact, slip
// and tire pressure into a flattening vector and a glow colour. A missing copy switches its effect
// off, and glowAmount carries the rim's heat from one frame to the next.
constexpr std::string_view kEmission = host::Material::kGlow;
constexpr std::string_view kDeform = host::Material::kFlattenNormal;

// Cloning keeps one wheel's glow or flattening from showing on other renderers that share the
// material. Null comes back when there is nothing to clone.
std::shared_ptr<host::Material> PrivateCopy(host::MeshRenderer* renderer)
{
    if (renderer == nullptr || renderer->SharedMaterial() == nullptr)
        return nullptr;
    std::shared_ptr<host::Material> copy = renderer->SharedMaterial()->Clone();
    renderer->SetSharedMaterial(copy);
    return copy;
}
} // namespace

void Wheel::UseLookMaterials(host::MeshRenderer* rimRenderer, host::MeshRenderer* tireRenderer)
{
    if (rimGlow > 0.0f && (rimMat = PrivateCopy(rimRenderer)))
        rimMat->SetColor(kEmission, host::Color::Black());
    if (deformAmount > 0.0f && (tireMat = PrivateCopy(tireRenderer)))
        tireMat->SetVector(kDeform, host::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
}

void Wheel::UpdateLook()
{
    const Suspension* s = suspensionParent;
    const float dt = m_time->deltaTime;
    if (tireMat && deformAmount > 0.0f && connected && s != nullptr && tireMat->HasProperty(kDeform))
    {
        host::Vector4 flatten(0.0f, 0.0f, 0.0f, 0.0f);
        if (grounded)
        {
            // The larger of load and air loss wins: penetration -0.05 at compression 0.2 gives
            // 0.4, which beats the 0.3 of a tire at pressure 0.7.
            const float squash =
                host::Mathf::Max(-10.0f * s->penetration * (1.0f - s->compression), 1.0f - tirePressure);
            const host::Vector3 n = contactPoint.normal * (squash * deformAmount);
            flatten = host::Vector4(n.x, n.y, n.z, 0.0f);
        }
        // Unchanged values write nothing, so a full tire on flat ground costs no material change.
        if (!(tireMat->GetVector(kDeform) == flatten))
            tireMat->SetVector(kDeform, flatten);
    }
    if (!rimMat || !rimMat->HasProperty(kEmission))
        return;
    const bool sparks =
        connected && grounded && GroundSurfaceMaster::Row(contactPoint.surfaceType).leaveSparks;
    const float e = sparks ? family::Abs(family::Abs(forwardSlip) >= family::Abs(sidewaysSlip) ? forwardSlip
                                                                                               : sidewaysSlip)
                           : 0.0f;
    // Heating runs ten times faster than cooling: with a 0.02 s frame, a cold rim at slip 1 gains
    // 0.04, while a rim at 1 without sparks loses 0.004.
    if (popped)
        glowAmount = family::Lerp(glowAmount, e, dt * (e > glowAmount ? 2.0f : 0.2f));
    glowColor = host::Color(glowAmount, glowAmount * 0.5f, 0.0f, 1.0f);
    // The amount counts twice, in the colour and in k, so weak glow fades quickly: glowAmount 0.5
    // with rimGlow 1 gives red 0.25 and green 0.125.
    const float k = family::Clamp01(glowAmount * rimGlow);
    const host::Color emission =
        popped ? host::Color(glowColor.r * k, glowColor.g * k, 0.0f, 1.0f) : host::Color::Black();
    if (!(rimMat->GetColor(kEmission) == emission))
        rimMat->SetColor(kEmission, emission);
}
