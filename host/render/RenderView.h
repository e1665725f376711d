#pragma once
// RenderView: what one camera sees in one frame, gathered by Renderer for its backend: the camera
// and its matrices, the mesh renderers on the camera's layers, the live particle effects and lights,
// and the frame's settings. Borrowed data, valid only during the backend's DrawView call.
// Main thread only.

#include "host/core/math/Matrix4x4.h"
#include "host/core/math/Vector2.h"
#include "host/render/DrawItem.h"

#include <span>

namespace host
{

class Camera;
class Light;
class ParticleEffect;
struct QualityLevel;
struct RenderSettings;

struct RenderView
{
    const Camera* camera = nullptr;
    Vector2 viewportSize;
    Matrix4x4 view = Matrix4x4::Identity();       // world to camera
    Matrix4x4 projection = Matrix4x4::Identity(); // camera to GL clip space
    std::span<const DrawItem> items;
    std::span<const ParticleEffect* const> particles;
    std::span<const Light* const> lights;
    const RenderSettings* settings = nullptr;
    const QualityLevel* quality = nullptr;
};

} // namespace host
