#include "platform/render/FrameSignature.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/render/RenderFrame.h"
#include "platform/render/Texture.h"

namespace Platform
{
namespace
{
// Eight bytes at a time: the frame's records run to tens of kilobytes a frame.
class Digest
{
 public:
  static constexpr double PLACEMENT_STEPS = 65536.0;

  void Bytes(const void* _data, size_t _size)
  {
    const auto* bytes = static_cast<const unsigned char*>(_data);
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= _size; at += sizeof(uint64_t))
    {
      uint64_t word = 0;
      std::memcpy(&word, bytes + at, sizeof(word));
      Mix(word);
    }
    uint64_t tail = 0;
    if (_size > at)
    {
      std::memcpy(&tail, bytes + at, _size - at);
    }
    Mix(tail ^ (static_cast<uint64_t>(_size) << 56));
  }
  template <class T>
  void Value(const T& _value)
  {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&_value, sizeof(T));
  }
  // A placement, to a 65536th of a unit: what a camera settling or a body at rest moves
  // by in a frame (a few ulps) is far below a pixel and does not count as a change; a
  // value near a step's edge can only cost a frame drawn again.
  void Placement(const Matrix4& _matrix)
  {
    for (int column = 0; column < 4; ++column)
    {
      for (int row = 0; row < 4; ++row)
      {
        Step(_matrix[column][row]);
      }
    }
  }
  void Placement(const Vector3& _point)
  {
    for (int axis = 0; axis < 3; ++axis)
    {
      Step(_point[axis]);
    }
  }
  uint64_t Result() const { return m_hash; }

 private:
  void Step(float _value) { Mix(static_cast<uint64_t>(std::llround(static_cast<double>(_value) * PLACEMENT_STEPS))); }
  void Mix(uint64_t _word)
  {
    m_hash = (m_hash ^ _word) * 0x9E3779B97F4A7C15ULL;
    m_hash ^= m_hash >> 29;
  }
  uint64_t m_hash = 0xCBF29CE484222325ULL;
};

// Of a material, a backend reads only its blend (a sky's colours are added with its pass).
void AddMaterial(Digest& _digest, const Material* _material)
{
  _digest.Value(_material != nullptr ? static_cast<int>(_material->blend) : -1);
}

// Field by field: the records' padding holds no picture.
void AddItems(Digest& _digest, const std::vector<DrawItem>& _items)
{
  _digest.Value(_items.size());
  for (const DrawItem& item : _items)
  {
    // Meshes and textures by id and version, as a backend keeps their copies: a new one
    // made where an old one was freed has another id.
    _digest.Value(item.mesh != nullptr ? item.mesh->id() : 0);
    _digest.Value(item.mesh != nullptr ? item.mesh->version() : 0);
    _digest.Value(item.firstVertex);
    _digest.Value(item.vertexCount);
    AddMaterial(_digest, item.material);
    _digest.Value(item.texture != nullptr ? item.texture->id() : 0);
    _digest.Value(item.texture != nullptr ? item.texture->version() : 0);
    _digest.Placement(item.model);
    _digest.Value(item.color);
    _digest.Value(static_cast<uint32_t>(item.lit) | static_cast<uint32_t>(item.transparent) << 1U |
                  static_cast<uint32_t>(item.fog) << 2U);
    _digest.Value(item.inset);
  }
}

void AddPass(Digest& _digest, const CameraPass& _pass)
{
  _digest.Placement(_pass.view);
  _digest.Placement(_pass.projection);
  _digest.Placement(_pass.position);
  _digest.Value(_pass.viewportX);
  _digest.Value(_pass.viewportY);
  _digest.Value(_pass.viewportWidth);
  _digest.Value(_pass.viewportHeight);
  _digest.Value(_pass.clear);
  _digest.Value(_pass.clearColor);
  _digest.Value(_pass.sky != nullptr);
  if (_pass.sky != nullptr)
  {
    _digest.Value(_pass.sky->GetColor(Material::TOP_COLOR));
    _digest.Value(_pass.sky->GetColor(Material::HORIZON_COLOR));
    _digest.Value(_pass.sky->GetColor(Material::BOTTOM_COLOR));
  }
  AddItems(_digest, _pass.items);
  AddItems(_digest, _pass.screenItems);
}

void AddLighting(Digest& _digest, const FrameLighting& _lighting)
{
  _digest.Value(_lighting.hasLight);
  _digest.Value(_lighting.lightDirection);
  _digest.Value(_lighting.lightColor);
  _digest.Value(_lighting.ambient);
  const RenderSettingsState& fog = _lighting.fog;
  _digest.Value(fog.fog);
  _digest.Value(fog.fogMode);
  _digest.Value(fog.fogColor);
  _digest.Value(fog.fogStartDistance);
  _digest.Value(fog.fogEndDistance);
  _digest.Value(fog.fogDensity);
}
}  // namespace

uint64_t FrameSignature::Of(const RenderFrame& _frame)
{
  Digest digest;
  digest.Value(_frame.width);
  digest.Value(_frame.height);
  AddLighting(digest, _frame.lighting);
  digest.Value(_frame.passes.size());
  for (const CameraPass& pass : _frame.passes)
  {
    AddPass(digest, pass);
  }
  AddItems(digest, _frame.overlayItems);
  digest.Value(_frame.insets.size());
  for (const CameraPass& inset : _frame.insets)
  {
    AddPass(digest, inset);
  }
  digest.Value(_frame.dynamicVertices.size());
  static_assert(sizeof(DynamicVertex) == 9 * sizeof(float), "vertices are packed floats");
  digest.Bytes(_frame.dynamicVertices.data(), _frame.dynamicVertices.size() * sizeof(DynamicVertex));
  return digest.Result();
}
}  // namespace Platform
