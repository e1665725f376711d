#pragma once
// ShatterPart: a breakable mesh of a vehicle of the second family (glass, lamps). VehicleDamage
// breaks it with a hit above breakForce near it: it then shows brokenMaterial, or is hidden without
// one, plays its particles and sound, and stays broken until VehicleDamage.Repair(). Its seamKeeper,
// when set, is the frame dents of its mesh are measured in. Main thread only.

#include "host/core/Component.h"

#include <memory>

namespace host
{
class AudioSource;
class Material;
class MeshRenderer;
class ParticleEffect;
class Transform;
} // namespace host

class ShatterPart : public host::ComponentOf<ShatterPart>
{
public:
    host::MeshRenderer* rend = nullptr;
    bool shattered = false;
    float breakForce = 5.0f;
    host::Transform* seamKeeper = nullptr;
    std::shared_ptr<host::Material> initialMat;
    std::shared_ptr<host::Material> brokenMaterial;
    host::ParticleEffect* shatterParticles = nullptr;
    host::AudioSource* shatterSnd = nullptr;

    void Awake() override;
    void Shatter();
    void Restore(); // called by the repair
};
