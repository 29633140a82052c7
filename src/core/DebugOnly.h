#pragma once
// DebugOnly: marks an object that exists only while developing (gizmos, test rigs).
// CheckConfiguration is the development-time check that such an object bears the
// editor-only tag; in the game the component does nothing.

#include "platform/runtime/Runtime.h"

namespace Morvel
{
class DebugOnly : public Platform::Component
{
 public:
  static constexpr const char* EDITOR_ONLY_TAG = "EditorOnly";
  // True when the tag is right; otherwise writes the reason straight to the console.
  bool CheckConfiguration() const
  {
    if (gameObject().CompareTag(EDITOR_ONLY_TAG))
    {
      return true;
    }
    Platform::Console::Error("The tag for [" + gameObject().GetName() + "] should be set to 'EditorOnly'");
    return false;
  }
};
}  // namespace Morvel
