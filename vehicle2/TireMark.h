#pragma once
// TireMark: one tire-mark strip. While a wheel builds it, it is live; once finished it waits
// fadeTime seconds (negative: never), fades out over one second and goes back to its ring.
// TireMarkRing: the strips of one world, made once when the first wheel with marks becomes active,
// each with its vertex, colour and triangle arrays at full size. A new strip takes a free one or,
// when none is free, the oldest (so strips that never fade are capped and reused oldest first), so
// laying marks allocates nothing (a free strip stays active, fully transparent). Strips on static
// ground stay under the ring's object; a strip on a moving body hangs under that body so it moves
// with it. Main thread only (frame step).

#include "host/core/Component.h"
#include "host/core/Handle.h"

#include <memory>
#include <vector>

namespace host
{
class GameObject;
class Material;
class Mesh;
class MeshRenderer;
} // namespace host

class TireMark : public host::ComponentOf<TireMark>
{
public:
    float fadeTime = -1.0f; // (s)
    bool fading = false;
    float alpha = 1.0f;
    bool building = false; // a wheel is laying it
    bool inUse = false;    // taken from the ring (building, waiting or fading)
    std::shared_ptr<host::Mesh> mesh;
    host::MeshRenderer* renderer = nullptr;
    long long age = 0; // when it was taken (ring order)

    void Update() override;
    void Release(); // back to the ring: every vertex clear
};

class TireMarkRing : public host::ComponentOf<TireMarkRing>
{
public:
    static constexpr int kStrips = 96;

    // The ring of this world, made with vertsPerStrip vertices per strip on first use.
    static TireMarkRing& Of(host::World& world, int vertsPerStrip);
    // A strip for ground (may be nullptr: static ground), showing material; reset to empty.
    TireMark& Take(host::GameObject* movingGround, const std::shared_ptr<host::Material>& material);
    int LiveCount() const; // strips taken and not yet released
    int VertsPerStrip() const { return m_verts; }

private:
    void Fill(int vertsPerStrip);
    std::vector<TireMark*> m_strips;
    int m_verts = 0;
    long long m_taken = 0;
};
