#pragma once
// ActionExtentions: call a plain callback only if one is set.

#include <functional>
#include <utility>

namespace Morvel
{
class ActionExtentions
{
 public:
  template <class... Args>
  static void SafeInvoke(const std::function<void(Args...)>& _action, Args... _args)
  {
    if (_action)
    {
      _action(std::forward<Args>(_args)...);
    }
  }
};
}  // namespace Morvel
