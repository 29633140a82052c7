#pragma once
// CanvasRegistry: the canvases that are enabled and active now, kept so that laying the
// interface out, drawing it and routing the pointer never walk the scene. A canvas joins
// in its OnEnable and leaves in its OnDisable; the list keeps the order in which they
// joined. One per engine, made by the first canvas that joins: an engine in which no
// canvas was ever switched on has none, and then it has no interface to draw.
//
// The root canvases come out bottom first: ascending sorting order; between equal
// orders, the loaded scenes in their order before the persistent scene (so a canvas that
// survives scene changes stays over the level's), and within a scene the canvas that was
// switched on earlier below the later one (a screen shown again comes out on top).

#include <vector>

#include "platform/runtime/EngineSystem.h"

namespace Platform
{
class Canvas;
class Engine;

class CanvasRegistry final : public EngineSystem
{
 public:
  explicit CanvasRegistry(const Engine& _engine) : m_engine(_engine) {}

  // The engine's registry, made on first use.
  static CanvasRegistry& Of(Engine& _engine);
  // The engine's registry, or none when no canvas ever joined.
  static const CanvasRegistry* Find(const Engine& _engine);

  void Join(Canvas& _canvas);
  void Leave(Canvas& _canvas);

  // Every enabled, active canvas (nested ones too), in the order they joined.
  const std::vector<Canvas*>& canvases() const { return m_canvases; }
  // Fills _out with the root canvases, bottom first; _out's storage is reused.
  void SortedRoots(std::vector<Canvas*>& _out) const;

 private:
  int SceneRank(const Canvas& _canvas) const;

  const Engine& m_engine;
  std::vector<Canvas*> m_canvases;
};
}  // namespace Platform
