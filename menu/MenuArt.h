#pragma once
// MenuArt: the menu's pictures, drawn in code until painted art exists: the button face, the coin
// and padlock icons, the backdrop gradient and the car paints. Each picture is made once per process
// and shared (textures are shared assets); a paint texture once per colour.
// Sizes are texels. Main thread only.

#include "host/core/math/Color.h"

#include <memory>

namespace host
{
class Texture;
}

namespace menu
{

// A white rounded plate with a soft lighter rim, twice as wide as tall; tinted by the image colour.
std::shared_ptr<host::Texture> ButtonFace();
// The same plate, square: for cards and square buttons, whose corners would stretch on ButtonFace.
std::shared_ptr<host::Texture> CardFace();
// A gold coin with a rim and an embossed ring.
std::shared_ptr<host::Texture> CoinIcon();
// A padlock on a clear background.
std::shared_ptr<host::Texture> PadlockIcon();
// A gold medal with a star on a red and blue ribbon, on a clear background: a level beaten in par.
std::shared_ptr<host::Texture> MedalIcon();
// A vertical gradient from top to bottom, opaque.
std::shared_ptr<host::Texture> Gradient(host::Color top, host::Color bottom);
// A car paint: the colour with a lighter racing stripe down the middle and a soft shade at the edges,
// so the boxes of the body read as painted panels. Opaque; the material's tint stays white.
std::shared_ptr<host::Texture> PaintTexture(host::Color colour);

} // namespace menu
