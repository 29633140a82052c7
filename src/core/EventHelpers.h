#pragma once
// EventHelpers: call an event handler with its sender and arguments, if one is set.

#include <functional>

namespace Morvel
{
class EventHelpers
{
 public:
  template <class Sender, class Args>
  static void Invoke(Sender* _inst, const std::function<void(Sender*, const Args&)>& _event, const Args& _args)
  {
    if (_event)
    {
      _event(_inst, _args);
    }
  }
};
}  // namespace Morvel
