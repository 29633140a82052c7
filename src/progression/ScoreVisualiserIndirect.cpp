/*
 * Replaces the base class's Awake, so no text is looked up on the object.
 */
#include "progression/ScoreVisualiserIndirect.h"

#include "core/DebugUtils.h"
#include "platform/ui/Text.h"

namespace Morvel
{
void ScoreVisualiserIndirect::Awake() { DebugUtils::VerifyNotNull(m_text.Get(), this); }
}  // namespace Morvel
