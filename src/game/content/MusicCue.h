#pragma once
// MusicCue: a scene's music. When it starts it asks for its piece, which cross-fades
// from whatever played before (the music outlives scenes: the audio system holds it).

#include <string>

#include "platform/runtime/Component.h"

namespace Morvel
{
class MusicCue final : public Platform::Component
{
 public:
  std::string m_clip;
  float m_fadeSeconds = 1.5F;

  void Start() override;
};
}  // namespace Morvel
