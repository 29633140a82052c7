#pragma once
// MathHelpers: the game's random draws, all over the engine's one seeded source.

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/runtime/Random.h"

class MathHelpers
{
 public:
  // A float in [_a, _b].
  static float GetRandomRange(float _a, float _b);
  // An integer in [_a, _b).
  static int GetRandomRangeInt(int _a, int _b);
  // An integer in [0, _n).
  static int GetRandomInt(int _n);
  // False for p <= 0, true for p >= 1, otherwise true when p is at least a uniform draw from [0, 1].
  static bool GetRandomProbability(float _p);

  // Walks n from the count down to 2, swapping the element at a random index in [0, n)
  // with the one at n - 1.
  template <class T>
  static void Shuffle(std::vector<T>& _list)
  {
    for (size_t n = _list.size(); n > 1; --n)
    {
      const auto k = static_cast<size_t>(GetRandomInt(static_cast<int>(n)));
      std::swap(_list[k], _list[n - 1]);
    }
  }
};
