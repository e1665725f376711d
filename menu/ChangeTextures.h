#pragma once
// ChangeTextures: the paints of one garage car. Paint i is textures[i]; paint button i shows the
// swatch colour clrs[i]. Applying a paint replaces the main texture of mat, the car's body material.
// That material is the shared one the car's level template draws with, so a paint chosen in the
// garage shows on the same car in the level for as long as the app runs (it is not stored).
// Does not own the material or the textures beyond sharing them. Main thread only.

#include "host/core/Component.h"
#include "host/core/math/Color.h"

#include <memory>
#include <vector>

namespace host
{
class Material;
class Texture;
} // namespace host

class ChangeTextures : public host::ComponentOf<ChangeTextures>
{
public:
    std::vector<std::shared_ptr<host::Texture>> textures; // paints, by paint index
    std::vector<host::Color> clrs;                        // swatch colour of paint button i
    std::shared_ptr<host::Material> mat;                  // the car's shared body material

    // Paint indx, or paint 0 when indx names no paint; nullptr when the car has no paints.
    std::shared_ptr<host::Texture> TextureFor(int indx) const;
    // Puts TextureFor(indx) on mat; does nothing without a material or paints.
    void Apply(int indx) const;
};
