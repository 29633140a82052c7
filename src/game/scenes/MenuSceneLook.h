#pragma once
// MenuSceneLook: how the 3D scenes behind the menus look (the garage's stand, the store's
// and the terms' backdrops), read from assets/scenes/menus.json: the sky, the ground, the
// camera, the stand a car is shown on and a few decorative shapes. A look with a fault is
// refused whole with every fault named; the scene then falls back to these defaults.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/runtime/EnumNameTable.h"
#include "platform/runtime/MathTypes.h"

namespace Morvel
{
struct MenuSceneLook
{
  enum class eShape
  {
    Box,
    Sphere,
    Cylinder
  };

  struct Prop
  {
    eShape Shape = eShape::Box;
    Platform::Vector3 Position{0.0F};
    Platform::Vector3 Size{1.0F};      // box edges; diameter and height for the round shapes
    Platform::Vector3 Rotation{0.0F};  // Euler angles, degrees
    Platform::Vector4 Colour{1.0F};
    float Spin = 0.0F;  // degrees per second about the vertical axis
  };

  struct Stand
  {
    Platform::Vector4 Colour{0.9F, 0.92F, 0.96F, 1.0F};
    float Radius = 2.2F;
    float Height = 0.4F;
    float TurnSpeed = 20.0F;  // the car on it turns this many degrees per second
  };

  Platform::Vector4 SkyTop{0.18F, 0.42F, 0.85F, 1.0F};
  Platform::Vector4 SkyHorizon{0.75F, 0.85F, 0.95F, 1.0F};
  Platform::Vector4 Ground{0.42F, 0.62F, 0.36F, 1.0F};
  Platform::Vector4 Ambient{0.45F, 0.47F, 0.55F, 1.0F};
  Platform::Vector3 CameraPosition{0.0F, 3.0F, -8.0F};
  Platform::Vector3 CameraLookAt{0.0F, 1.0F, 0.0F};
  float FieldOfView = 50.0F;
  Stand CarStand;
  std::vector<Prop> Props;

  static constexpr const char* FILE = "scenes/menus";

  // The look named _scene ("Inventory") of the file at _path; none with every fault in
  // _faults when the file or that look has one.
  static std::optional<MenuSceneLook> Read(std::string_view _path, std::string_view _scene,
                                           std::vector<std::string>& _faults);
  static std::optional<MenuSceneLook> FromJson(const nlohmann::ordered_json& _json, std::string_view _scene,
                                               std::vector<std::string>& _faults);
  // The look of the shipped file, or the defaults (the faults reported).
  static MenuSceneLook Load(std::string_view _scene);
};

constexpr auto NameTable(MenuSceneLook::eShape)
{
  using enum MenuSceneLook::eShape;
  return Platform::EnumNameTable<MenuSceneLook::eShape>::Of({{Box, "Box"}, {Sphere, "Sphere"}, {Cylinder, "Cylinder"}});
}
}  // namespace Morvel
