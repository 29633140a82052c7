#pragma once
// TextureLibrary: textures loaded by resource path ("ui/coin" names assets/ui/coin.png),
// decoded with stb_image once and shared by everything that draws them. A path that
// does not load is reported once and then reads as none each time it is asked for.
// Pictures the game makes itself (icons drawn by code, previews it renders) are
// registered under a path of their own and served the same way.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/Texture.h"

namespace Platform
{
class TextureLibrary
{
 public:
  static std::shared_ptr<Texture> Load(std::string_view _resourcePath);
  // Serves _texture at _resourcePath from now on (a file there is no longer read).
  static void Register(std::string _resourcePath, std::shared_ptr<Texture> _texture);
  // Forgets every texture (tests that swap the assets folder).
  static void Clear();
};
}  // namespace Platform
