#pragma once
// DrawItem: one mesh renderer as the renderer hands it to a backend for one frame. Borrowed pointers,
// valid only during the frame's drawing. Main thread only.

#include "host/core/math/Matrix4x4.h"

namespace host
{

class Mesh;
class MeshRenderer;

struct DrawItem
{
    const MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    int layer = 0;
};

} // namespace host
