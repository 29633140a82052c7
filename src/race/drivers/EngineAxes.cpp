#include "race/drivers/EngineAxes.h"

namespace Morvel
{
float EngineAxes::GetAxis(std::string_view /*_name*/) { return 0.0F; }
bool EngineAxes::ThrottleHeld() { return GetAxis("Vertical") > 0.0F; }
}  // namespace Morvel
