#pragma once
// FrameSignature: a digest of everything a backend reads from a RenderFrame to draw it
// (the records, the version of every mesh and texture they name, the parts of their
// materials a backend reads), so that a frame equal to the last one shown can be told
// apart from one that changed without keeping a copy of it. Two frames with the same
// signature draw the same picture (placements are compared to a 65536th of a unit, far
// below a pixel); a change anywhere in what is drawn changes it.

#include <cstdint>

namespace Platform
{
struct RenderFrame;

class FrameSignature
{
 public:
  static uint64_t Of(const RenderFrame& _frame);
};
}  // namespace Platform
