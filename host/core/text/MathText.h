#pragma once
// MathText: text of the math value types for logs and debug overlays, e.g. "(1, 2.5, -3)".
// Components use FormatFloat, so no precision is lost to a fixed number of decimals. Pure functions.

#include "host/core/math/Color.h"
#include "host/core/math/Quaternion.h"
#include "host/core/math/Vector2.h"
#include "host/core/math/Vector3.h"
#include "host/core/math/Vector4.h"

#include <string>

namespace host
{

std::string ToString(Vector2 v);
std::string ToString(Vector3 v);
std::string ToString(Vector4 v);
std::string ToString(Quaternion q);
// "RGBA(1, 0.5, 0, 1)".
std::string ToString(Color c);

} // namespace host
