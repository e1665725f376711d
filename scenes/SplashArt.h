#pragma once
// SplashArt: the pictures of the first scene and the house interstitial's placeholder, drawn in code
// until painted art exists: the publisher card, the game card and the cross-promotion placeholder.
// Each is made once per process and shared. Main thread only.

#include <memory>

namespace host
{
class Texture;
}

namespace scenes
{

// The publisher's card: a deep teal field with a light ring emblem (512 x 288 texels).
std::shared_ptr<host::Texture> PublisherPicture();
// The game's card: a dusk sky over a dark ramp with a car-red stripe (512 x 288 texels).
std::shared_ptr<host::Texture> GamePicture();

} // namespace scenes
