#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <stb/stb_image.h>

#include "platform/runtime/Console.h"
#include "platform/runtime/Resources.h"

namespace Platform
{
namespace
{
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Cache()
{
  static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
  return cache;
}

std::shared_ptr<Texture> Decode(const std::string& _resourcePath)
{
  // "ui/coin" names ui/coin.png; a path with its extension is taken as it is. Resources
  // reports a path that is missing or climbs out of the assets folder.
  const bool hasExtension = std::filesystem::path(_resourcePath).has_extension();
  const std::optional<std::filesystem::path> file =
      Resources::Resolve(hasExtension ? _resourcePath : _resourcePath + ".png");
  if (!file)
  {
    return nullptr;
  }
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file->string().c_str(), &width, &height, &channels, 4);
  if (pixels == nullptr)
  {
    Console::Error("Texture '" + _resourcePath + "' could not be decoded: " + stbi_failure_reason());
    return nullptr;
  }
  PixelImage image(width, height);
  std::copy_n(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4, image.bytes().data());
  stbi_image_free(pixels);
  auto texture = std::make_shared<Texture>(std::move(image), _resourcePath);
  texture->wrap = Texture::Wrap::Clamp;
  return texture;
}
}  // namespace

std::shared_ptr<Texture> TextureLibrary::Load(std::string_view _resourcePath)
{
  auto& cache = Cache();
  if (auto found = cache.find(_resourcePath); found != cache.end())
  {
    return found->second;
  }
  std::string path(_resourcePath);
  std::shared_ptr<Texture> texture = Decode(path);
  cache.emplace(std::move(path), texture);
  return texture;
}

void TextureLibrary::Register(std::string _resourcePath, std::shared_ptr<Texture> _texture)
{
  Cache()[std::move(_resourcePath)] = std::move(_texture);
}

void TextureLibrary::Clear() { Cache().clear(); }
}  // namespace Platform
