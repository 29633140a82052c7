#pragma once
// ScoreVisualiserIndirect: the counting score display whose text must be set on it (it
// is verified at wake); it counts like ScoreVisualiserCounter.

#include "progression/ScoreVisualiserCounter.h"

namespace Morvel
{
class ScoreVisualiserIndirect : public ScoreVisualiserCounter
{
 public:
  void Awake() override;
};
}  // namespace Morvel
