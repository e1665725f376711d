#pragma once
// ViewFrustum: the six clip planes of one camera view, taken from its projection times view matrix,
// and a conservative test of a mesh's local box under a model matrix against them. The GL backend
// skips surfaces and shadow casters that fail it, so scenery far behind or beside the camera costs
// no vertex work. Conservative: a box it calls visible may still be off screen, never the reverse.
// Value type, any thread.

#include "host/core/math/Bounds.h"
#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Vector4.h"

#include <array>

namespace host::gl
{

class ViewFrustum
{
public:
    explicit ViewFrustum(const Matrix4x4& viewProjection);

    // False only when the box (local, m) transformed by localToWorld lies wholly outside a plane.
    bool Visible(const Bounds& local, const Matrix4x4& localToWorld) const;

private:
    std::array<Vector4, 6> m_planes; // xyz normal pointing inside, w distance; unnormalised
};

} // namespace host::gl
