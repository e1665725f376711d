#pragma once
// UiSprites: the few pictures the host's own UI is drawn with, made in code: a rounded button face
// with a lighter rim, and a round knob. Built once per process and shared. Main thread only.

#include <memory>

namespace host
{

class Texture;

namespace UiSprites
{
std::shared_ptr<Texture> RoundedButton();
std::shared_ptr<Texture> Circle();
} // namespace UiSprites

} // namespace host
