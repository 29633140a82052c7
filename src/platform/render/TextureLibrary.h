#pragma once
// TextureLibrary: textures loaded by resource path ("ui/coin" names assets/ui/coin.png),
// decoded with stb_image once and shared by everything that draws them. A path that
// does not load is reported once and then reads as none each time it is asked for.

#include <memory>
#include <string_view>

#include "platform/render/Texture.h"

namespace Platform
{
class TextureLibrary
{
 public:
  static std::shared_ptr<Texture> Load(std::string_view _resourcePath);
  // Forgets every texture (tests that swap the assets folder).
  static void Clear();
};
}  // namespace Platform
