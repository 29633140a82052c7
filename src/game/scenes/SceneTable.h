#pragma once
// SceneTable: every scene of the game, by identifier and engine name, with the builder
// that makes it: the boot scene with the persistent managers, the garage, the terms and
// store backdrops and the six race levels. The game registers the builders with the
// engine and hands the same table to the scene loader on the boot scene, so a scene the
// loader knows is always one the engine can build.
//
// No scene loads at start-up by itself: the flow manager of the boot scene decides where
// a start goes (the terms scene or the saved level).

#include <span>

#include "data/eScenes.h"

namespace Platform
{
class SceneManager;
}  // namespace Platform

class IFileSystem;

namespace Morvel
{
class SingletonSceneLoader;

class SceneTable
{
 public:
  struct Entry
  {
    eScenes Scene = eScenes::NONE;
    const char* Name = "";
    bool LoadAtStart = false;
  };

  // How this run boots (tests keep the save in memory).
  struct BootSettings
  {
    IFileSystem* SaveFileSystem = nullptr;  // none: the player's data folder
    // The outside services' objects; their two SDK back ends are engine systems that the
    // caller adds first (GameBoot::AddBackends).
    bool Services = false;
    bool ReCheckRegionIfNotInEEA = true;
  };

  // Every eScenes value but NONE, in identifier order.
  static std::span<const Entry> Entries();
  // Registers every scene's builder (and the templates they use) with the engine.
  static void RegisterAll(Platform::SceneManager& _scenes, BootSettings _settings);
  static void RegisterAll(Platform::SceneManager& _scenes) { RegisterAll(_scenes, BootSettings{}); }
  // Fills the loader's table with every entry.
  static void Configure(SingletonSceneLoader& _loader);
};
}  // namespace Morvel
