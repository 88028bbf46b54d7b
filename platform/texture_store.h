// Where pictures live once uploaded: the window keeps them as textures, the headless backend
// only as sizes. Visuals refer to them by id.
#pragma once

#include <cstdint>

#include "platform/image.h"

namespace bonbon {

// 0 is no texture.
using TextureId = std::uint32_t;

class TextureStore {
  public:
    virtual ~TextureStore() = default;
    // Uploads a straight-alpha picture; 0 when it could not be created (logged).
    virtual TextureId createTexture(const Image& image) = 0;
    // Replaces the pixels of a texture with a picture of the same size.
    virtual void updateTexture(TextureId id, const Image& image) = 0;
    // Frees the texture; the id is not reused while the store lives.
    virtual void releaseTexture(TextureId id) = 0;
};

}  // namespace bonbon
