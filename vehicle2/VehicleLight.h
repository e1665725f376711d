#pragma once
// VehicleLight: one lamp of a vehicle of the second family (head, brake, blinker or reverse). Its
// glass shows onMaterial while on or half on, offMaterial otherwise, and the broken material while
// its ShatterPart is broken. Two lamps may share one light source: both lit and whole, the shared
// source shines; otherwise each lit, whole lamp shines its own. A lamp with no partner switches its
// own light with its state. Dark while broken, lit again after the repair. Lights and glass are set
// only when one of those states changed. Main thread only.

#include "host/core/Component.h"

#include <memory>

namespace host
{
class Light;
class Material;
class MeshRenderer;
} // namespace host

class ShatterPart;

class VehicleLight : public host::ComponentOf<VehicleLight>
{
public:
    host::MeshRenderer* rend = nullptr;
    ShatterPart* shatter = nullptr;
    bool on = false;
    bool halfOn = false;
    host::Light* targetLight = nullptr;
    host::Light* sharedLight = nullptr;
    VehicleLight* sharer = nullptr;
    std::shared_ptr<host::Material> onMaterial, offMaterial;
    bool shattered = false;

    void Awake() override;
    void Update() override;

private:
    unsigned m_shown = ~0u; // the states the lights and glass last showed (none yet)
};
