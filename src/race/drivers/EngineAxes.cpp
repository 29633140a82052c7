/*
 * Forwards axis reads to the platform's input and treats a positive "Vertical" as throttle.
 */
#include "race/drivers/EngineAxes.h"

#include "platform/runtime/Input.h"

namespace Morvel
{
float EngineAxes::GetAxis(std::string_view _name) { return Platform::Input::GetAxis(_name); }
bool EngineAxes::ThrottleHeld() { return GetAxis("Vertical") > 0.0F; }
}  // namespace Morvel
