#pragma once
// Spinners: the small turning, scrolling and following components of menus and showrooms.
//   Rotate               a turntable: 100 degrees per second about the world vertical.
//   Rotator              turns about each flagged local axis by +/- speed degrees per second
//                        (a forward and a reverse flag on one axis cancel).
//   Cam                  turns about its local vertical by speed degrees per second (0.5).
//   Animationtexture     after motion scrolls "surfaceTexture" of its renderer's first material by
//                        Animationspeed per second while the renderer is enabled.
//   smoothFollowPosition after motion takes its target's horizontal position and eases its height
//                        towards the target's height plus `height` by heightDamping x frame time.
// Game time. Main thread only.

#include "host/core/Component.h"
#include "host/core/Handle.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"

class Rotate : public host::ComponentOf<Rotate>
{
public:
    void Start() override;
    void Update() override;

private:
    host::Vector3 m_angles;
};

class Rotator : public host::ComponentOf<Rotator>
{
public:
    bool ForwardX = false, ForwardY = false, ForwardZ = false;
    bool ReverseX = false, ReverseY = false, ReverseZ = false;
    float speed = 0.0f; // (degrees per second)

    void Update() override;
};

class Cam : public host::ComponentOf<Cam>
{
public:
    float speed = 0.5f; // (degrees per second)

    void Update() override;
};

class Animationtexture : public host::ComponentOf<Animationtexture>
{
public:
    host::Vector2 Animationspeed{-0.5f, 0.0f}; // (texture widths per second)

    void LateUpdate() override;

private:
    host::Vector2 m_offset;
};

class smoothFollowPosition : public host::ComponentOf<smoothFollowPosition>
{
public:
    host::Handle<host::GameObject> target;
    float height = 5.0f;        // (m)
    float heightDamping = 0.0f; // (1/s) 0 keeps the height

    void LateUpdate() override;
};
