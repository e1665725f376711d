#pragma once
// VehicleLight: one lamp of a vehicle of the second family (head, brake, blinker or reverse). Its
// glass shows onMaterial while on or half on, offMaterial otherwise, and the broken material while
// its ShatterPart is broken. Two lamps may share one light source: both lit and whole, the shared
// source shines; otherwise each lit, whole lamp shines its own. A lamp with no partner switches its
// own light with its state. Dark while broken, lit again after the repair. Lights and glass are set
// only when one of those states changed. Main thread only.

#include "host/core/Component.h"

#include <cstdint>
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
    // What every frame reads shares the lamp's first cache line (from on to sharer).
    bool on = false;
    bool halfOn = false;
    bool shattered = false;

private:
    std::uint8_t m_shown = 0xFF; // the states the lights and glass last showed (none yet)

public:
    ShatterPart* shatter = nullptr;
    VehicleLight* sharer = nullptr;
    host::MeshRenderer* rend = nullptr;
    host::Light* targetLight = nullptr;
    host::Light* sharedLight = nullptr;
    std::shared_ptr<host::Material> onMaterial, offMaterial;

    void Awake() override;
    void Update() override;
};
