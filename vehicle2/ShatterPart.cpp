// ShatterPart: breaking and mending a breakable mesh.
#include "vehicle2/ShatterPart.h"

#include "host/audio/AudioSource.h"
#include "host/core/GameObject.h"
#include "host/render/MeshRenderer.h"
#include "host/render/ParticleEffect.h"

void ShatterPart::Awake()
{
    rend = GetGameObject().GetComponent<host::MeshRenderer>();
    // Kept so that Restore can undo the swap to brokenMaterial; only the first material is
    // remembered.
    if (rend != nullptr && !rend->materials.empty())
        initialMat = rend->materials.front();
}

void ShatterPart::Shatter()
{
    // Further hits on a broken part must not replay its particles and sound.
    if (shattered)
        return;
    shattered = true;
    if (shatterParticles != nullptr)
        shatterParticles->Play();
    if (rend != nullptr)
    {
        if (brokenMaterial)
            rend->SetSharedMaterial(brokenMaterial);
        else
            rend->SetEnabled(false);
    }
    if (shatterSnd != nullptr)
        shatterSnd->Play();
}

void ShatterPart::Restore()
{
    shattered = false;
    if (rend == nullptr)
        return;
    // Mirrors the choice made in Shatter, so brokenMaterial must not be set or cleared while the
    // part is broken.
    if (brokenMaterial)
        rend->SetSharedMaterial(initialMat);
    else
        rend->SetEnabled(true);
}
