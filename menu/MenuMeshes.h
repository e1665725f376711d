#pragma once
// MenuMeshes: the garage stage's geometry, made in code: a flat round platform the cars turn on.
// Built once per process and shared. Sizes in metres. Main thread only.

#include <memory>

namespace host
{
class Mesh;
}

namespace menu
{

// A disc of radius 0.5 m and height 1 m along y (scale it), top at y = 0.5, with a flat top face and
// smooth sides; its bottom is never seen and left open.
std::shared_ptr<host::Mesh> UnitDisc();

} // namespace menu
