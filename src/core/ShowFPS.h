#pragma once
// ShowFPS: a development overlay that shows the frame rate, refreshed a few times a
// second, on a text label of its own object.

#include <cstdint>
#include <string>

#include "platform/runtime/Runtime.h"

namespace Platform
{
class ITextLabel;
}

namespace Morvel
{
class ShowFPS : public Platform::Component
{
 public:
  // Refreshes per second (4 by default: every 0.25 s).
  void SetUpdateRate(float _refreshesPerSecond) { m_updateRateSeconds = _refreshesPerSecond; }
  float GetFPS() const { return m_fps; }
  // The text last shown (also when no label is attached).
  const std::string& GetShownText() const { return m_shownText; }

  // The frame rate as shown: rounded to the nearest whole number, halves to even.
  static std::string FormatFPS(float _fps);

  void Awake() override;
  void Update() override;

 private:
  Platform::ITextLabel* m_fpsText = nullptr;
  float m_updateRateSeconds = 4.0F;
  float m_cachedFrequency = 0.25F;
  float m_deltaTime = 0.0F;
  int32_t m_frameCount = 0;
  float m_fps = 0.0F;
  std::string m_shownText;
};
}  // namespace Morvel
