// ChangeTextures: paint lookup and application.
#include "menu/ChangeTextures.h"

#include "host/render/Material.h"
#include "host/render/Texture.h"

std::shared_ptr<host::Texture> ChangeTextures::TextureFor(int indx) const
{
    if (textures.empty())
        return nullptr;
    // An index past the list (a paint button the car has no paint for) falls back to the first paint;
    // a negative one is no paint either.
    const bool known = indx >= 0 && static_cast<std::size_t>(indx) < textures.size();
    return textures[known ? static_cast<std::size_t>(indx) : 0];
}

void ChangeTextures::Apply(int indx) const
{
    if (mat == nullptr)
        return;
    if (std::shared_ptr<host::Texture> texture = TextureFor(indx))
        mat->SetMainTexture(std::move(texture));
}
