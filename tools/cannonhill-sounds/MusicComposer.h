#pragma once
// MusicComposer: the two music loops, written as step patterns (sixteen steps a bar) for
// a small band of synthesised instruments: drums, bass, a pad of chords and a lead. The
// tempos give a whole number of samples per step, so each loop is exactly its bars long
// and notes that ring past the end are folded back to its start: the loop has no seam.

#include "StereoBuffer.h"

namespace Morvel::Sounds
{
class MusicComposer
{
 public:
  // Calm, for the screens between races: 105 beats a minute, eight bars in F major.
  static StereoBuffer Menu();
  // Driving, for the race: 140 beats a minute, sixteen bars in A minor.
  static StereoBuffer Race();
};
}  // namespace Morvel::Sounds
