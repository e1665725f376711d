#pragma once
// Sprung masses: how much of a body's mass rests on each of its wheels. Internal.
//
// The shares m_i solve the static balance of the body on its wheels: sum m_i = M and the moments
// about the centre of mass vanish in the ground plane, sum m_i * x_i = 0 and sum m_i * z_i = 0, where
// (x_i, z_i) is wheel i's position relative to the centre of mass in the body's horizontal plane.
// With more than three wheels the system has many solutions; the one of least squares is taken (four
// wheels of a symmetric car share equally). Wheels in a line use the balance along that line only;
// a single wheel carries everything. Negative shares (a centre of mass outside the wheels) are cut to
// zero and the rest scaled back up to M.

#include <cstddef>

namespace host::physics_detail
{

void ComputeSprungMasses(const float* x, const float* z, std::size_t count, float totalMass, float* out);

} // namespace host::physics_detail
