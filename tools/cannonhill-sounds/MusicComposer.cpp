/*
 * Writes each loop into a Song, a stereo mix measured in steps. Play renders one note as mono
 * samples, PlayNotes and PlayPads put such notes on the step grid, and the drum functions place
 * ready-made hits; all of it reaches the mix through Song::Place, which wraps what runs past the
 * end. Menu and Race set the tempo by the samples per step, add their layers and normalise last,
 * so the gains only balance the parts against each other.
 */
#include "MusicComposer.h"

#include <cmath>
#include <vector>

#include "Biquad.h"
#include "Envelope.h"
#include "Oscillator.h"
#include "SoundParts.h"

namespace Morvel::Sounds
{
namespace
{
using eShape = Oscillator::eShape;
using eKind = Biquad::eKind;

constexpr int STEPS_PER_BAR = 16;

// A loop being written: steps of a fixed number of samples; every part placed wraps
// round the loop's end.
struct Song
{
  // The mix gets its full length here: 6300 samples * 16 steps * 8 bars = 806400 samples.
  Song(int _stepFrames, int _bars) : stepFrames(_stepFrames), bars(_bars), mix(_stepFrames * STEPS_PER_BAR * _bars) {}
  float StepSeconds() const { return static_cast<float>(stepFrames) / SAMPLE_RATE; }
  void Place(const SoundBuffer& _part, int _step, float _gain, float _pan)
  {
    mix.Add(_part, _step * stepFrames, _gain, _pan, true);
  }

  int stepFrames;
  int bars;
  StereoBuffer mix;
};

// step counts from the start of the pattern, not of the song; PlayNotes adds the offset.
struct Note
{
  int step;
  int length;  // in steps
  int note;
};

SoundBuffer Kick()
{
  SoundBuffer kick = SoundParts::SweptTone(eShape::Sine, 0.4F, 165.0F, 45.0F, 0.001F, 0.12F);
  kick.Add(SoundParts::SweptNoise(0x4B1CU, eKind::LowPass, 0.02F, 3000.0F, 1000.0F, 0.7F, 0.0002F, 0.004F), 0, 0.4F);
  return kick;
}

SoundBuffer Snare()
{
  SoundBuffer snare = SoundParts::SweptNoise(0x5A4EU, eKind::BandPass, 0.3F, 2000.0F, 1500.0F, 0.8F, 0.001F, 0.07F);
  snare.Add(SoundParts::SweptTone(eShape::Sine, 0.2F, 200.0F, 160.0F, 0.001F, 0.05F), 0, 0.5F);
  return snare;
}

// The open hat has its own seed, lasts 0.4 s instead of 0.06 s and decays more slowly.
SoundBuffer Hat(bool _open)
{
  return SoundParts::SweptNoise(_open ? 0x4A70U : 0x4A7CU, eKind::HighPass, _open ? 0.4F : 0.06F, 7500.0F, 7000.0F,
                                0.7F, 0.0005F, _open ? 0.09F : 0.014F);
}

// A voice of saws (or pulses) through a low-pass, under an attack-decay-sustain-release.
struct Voice
{
  eShape shape;
  float detune;  // ratio of the second oscillator
  float cutoff;
  float attack, decay, sustain, release;
  float vibrato;  // depth as a ratio
};

// Renders _seconds plus the release, so the note fades to zero instead of being cut. The second
// oscillator starts 0.37 of a cycle in, so the two waves do not coincide even when detune is 1.
SoundBuffer Play(const Voice& _voice, int _note, float _seconds)
{
  SoundBuffer out(_seconds + _voice.release);
  Oscillator first(_voice.shape, 0.0F, 0.35F);
  Oscillator second(_voice.shape, 0.37F, 0.35F);
  Biquad filter(eKind::LowPass, _voice.cutoff, 0.8F);
  const float frequency = SoundParts::NoteFrequency(_note);
  for (int i = 0; i < out.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    // Vibrato grows over the first half second, so a short note stays almost steady.
    const float wobble = 1.0F + _voice.vibrato * std::sin(6.2831853F * 5.0F * t) * std::min(1.0F, t * 2.0F);
    const float raw = first.Next(frequency * wobble) + 0.7F * second.Next(frequency * wobble * _voice.detune);
    out[i] =
        filter.Process(raw) * Envelope::Adsr(t, _voice.attack, _voice.decay, _voice.sustain, _voice.release, _seconds);
  }
  return out;
}

// Lengths in steps become seconds here. A release runs on under the next note, because notes are
// added and do not cut each other off.
void PlayNotes(Song& _song, const Voice& _voice, const std::vector<Note>& _notes, int _offset, float _gain, float _pan)
{
  for (const Note& note : _notes)
  {
    _song.Place(Play(_voice, note.note, _song.StepSeconds() * static_cast<float>(note.length)), _offset + note.step,
                _gain, _pan);
  }
}

// The chord of each bar as a pad held the whole bar, in two layers spread left and right.
void PlayPads(Song& _song, const std::vector<std::vector<int>>& _chords, float _gain)
{
  // The layers are detuned in opposite directions, 1.006 and 0.994, with different cutoffs and
  // attacks; identical layers would merge into the centre instead of sounding wide.
  const Voice left{eShape::Saw, 1.006F, 1100.0F, 0.35F, 0.5F, 0.8F, 0.5F, 0.0F};
  const Voice right{eShape::Saw, 0.994F, 1000.0F, 0.4F, 0.5F, 0.8F, 0.5F, 0.0F};
  const float seconds = _song.StepSeconds() * STEPS_PER_BAR;
  for (size_t bar = 0; bar < _chords.size(); ++bar)
  {
    for (int note : _chords[bar])
    {
      const int step = static_cast<int>(bar) * STEPS_PER_BAR;
      _song.Place(Play(left, note, seconds), step, _gain, -0.6F);
      _song.Place(Play(right, note, seconds), step, _gain, 0.6F);
    }
  }
}

// Kicks fall on steps 0 and 8, claps on 4 and 12, and hats halfway between the beats. Each hit is
// rendered once and placed many times.
void MenuDrums(Song& _song)
{
  const SoundBuffer kick = Kick();
  const SoundBuffer clap = Snare();
  const SoundBuffer hat = Hat(false);
  for (int bar = 0; bar < _song.bars; ++bar)
  {
    const int start = bar * STEPS_PER_BAR;
    _song.Place(kick, start, 0.5F, 0.0F);
    _song.Place(kick, start + 8, 0.45F, 0.0F);
    // Every second bar gets an extra kick, which makes the pattern two bars long.
    if (bar % 2 == 1)
    {
      _song.Place(kick, start + 10, 0.3F, 0.0F);
    }
    _song.Place(clap, start + 4, 0.14F, -0.1F);
    _song.Place(clap, start + 12, 0.14F, -0.1F);
    for (int step : {2, 6, 10, 14})
    {
      _song.Place(hat, start + step, 0.12F, 0.35F);
    }
  }
}
}  // namespace

StereoBuffer MusicComposer::Menu()
{
  // 105 beats a minute: 44100 * 60 / (105 * 4) = 6300 samples a step.
  Song song(6300, 8);
  // One chord a bar, lowest note first. The bells take back() as the top note, so the order
  // matters.
  const std::vector<std::vector<int>> chords = {{53, 57, 60, 64}, {50, 53, 57, 60}, {46, 50, 53, 57}, {48, 52, 55, 58},
                                                {53, 57, 60, 64}, {45, 48, 52, 55}, {46, 50, 53, 57}, {48, 53, 55, 60}};
  const int roots[] = {41, 38, 34, 36, 41, 33, 34, 36};
  PlayPads(song, chords, 0.09F);
  MenuDrums(song);

  const Voice bass{eShape::Saw, 1.0F, 520.0F, 0.005F, 0.15F, 0.55F, 0.08F, 0.0F};
  for (int bar = 0; bar < 8; ++bar)
  {
    const int root = roots[bar];
    // Steps count within the bar; the last note is a fifth above the root and leads into the next
    // bar.
    PlayNotes(song, bass, {{0, 5, root}, {6, 2, root}, {8, 6, root}, {14, 2, root + 7}}, bar * STEPS_PER_BAR, 0.3F,
              0.0F);
  }

  // The second triangle runs at twice the frequency, adding the octave above.
  const Voice lead{eShape::Triangle, 2.0F, 3500.0F, 0.01F, 0.2F, 0.6F, 0.15F, 0.006F};
  // Steps count through the whole loop: the last note starts at 124 and lasts 4, ending at 8 * 16
  // = 128, and its release wraps to the start.
  const std::vector<Note> melody = {{0, 4, 69},   {4, 2, 72},   {6, 2, 74},  {8, 4, 72},   {12, 4, 69},  {16, 6, 65},
                                    {22, 2, 64},  {24, 4, 65},  {28, 4, 69}, {32, 6, 74},  {38, 2, 72},  {40, 4, 70},
                                    {44, 4, 69},  {48, 6, 67},  {54, 2, 69}, {56, 4, 70},  {60, 4, 67},  {64, 4, 69},
                                    {68, 2, 72},  {70, 2, 74},  {72, 4, 72}, {76, 4, 69},  {80, 6, 76},  {86, 2, 74},
                                    {88, 4, 72},  {92, 4, 76},  {96, 6, 74}, {102, 2, 72}, {104, 4, 70}, {108, 4, 69},
                                    {112, 8, 67}, {120, 4, 65}, {124, 4, 64}};
  PlayNotes(song, lead, melody, 0, 0.26F, -0.2F);

  // A bell an octave above the chord's top note, twice a bar.
  for (int bar = 0; bar < 8; ++bar)
  {
    const float frequency = SoundParts::NoteFrequency(chords[static_cast<size_t>(bar)].back() + 12);
    song.Place(SoundParts::Bell(frequency, 0.8F, 0.25F), bar * STEPS_PER_BAR + 3, 0.07F, 0.5F);
    // 1.5 times the frequency is a fifth higher; this bell answers the first from the other side.
    song.Place(SoundParts::Bell(frequency * 1.5F, 0.8F, 0.25F), bar * STEPS_PER_BAR + 11, 0.05F, -0.5F);
  }
  song.mix.Normalise(0.8F);
  return song.mix;
}

namespace
{
void RaceDrums(Song& _song)
{
  const SoundBuffer kick = Kick();
  const SoundBuffer snare = Snare();
  const SoundBuffer closed = Hat(false);
  const SoundBuffer open = Hat(true);
  for (int bar = 0; bar < _song.bars; ++bar)
  {
    const int start = bar * STEPS_PER_BAR;
    for (int step : {0, 4, 8, 12})
    {
      _song.Place(kick, start + step, 0.6F, 0.0F);
    }
    _song.Place(snare, start + 4, 0.32F, -0.05F);
    _song.Place(snare, start + 12, 0.32F, -0.05F);
    for (int step = 0; step < STEPS_PER_BAR; step += 2)
    {
      // Steps 2, 6, 10 and 14, halfway between the kicks, are the louder ones.
      _song.Place(closed, start + step, step % 4 == 2 ? 0.16F : 0.09F, 0.3F);
    }
    // The second half adds quiet hats on the odd steps, from the same bar in which Race brings in
    // the lead.
    if (bar >= 8)
    {
      for (int step = 1; step < STEPS_PER_BAR; step += 2)
      {
        _song.Place(closed, start + step, 0.05F, 0.45F);
      }
    }
    if (bar % 8 == 0)
    {
      _song.Place(open, start, 0.2F, -0.3F);
    }
  }
}
}  // namespace

StereoBuffer MusicComposer::Race()
{
  // 140 beats a minute: 44100 * 60 / (140 * 4) = 4725 samples a step.
  Song song(4725, 16);
  // Two bars each of A minor, F, C and G, twice.
  const std::vector<std::vector<int>> triads = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}};
  const int roots[] = {33, 29, 36, 31};
  std::vector<std::vector<int>> chords;
  for (int bar = 0; bar < 16; ++bar)
  {
    // bar / 2 holds each triad for two bars, and % 4 starts the cycle again at bar 8.
    chords.push_back(triads[static_cast<size_t>((bar / 2) % 4)]);
  }
  PlayPads(song, chords, 0.05F);
  RaceDrums(song);

  const Voice bass{eShape::Saw, 1.003F, 700.0F, 0.003F, 0.08F, 0.5F, 0.04F, 0.0F};
  const Voice pluck{eShape::Pulse, 1.0F, 2600.0F, 0.002F, 0.08F, 0.2F, 0.06F, 0.0F};
  const int arp[] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 1};
  for (int bar = 0; bar < 16; ++bar)
  {
    const size_t chord = static_cast<size_t>((bar / 2) % 4);
    const int root = roots[chord] + 12;
    // One bar of bass in eighths, root with octave jumps and a closing fifth: A minor gives 45,
    // 45, 57, 45, 45, 45, 57, 52.
    const int walk[] = {root, root, root + 12, root, root, root, root + 12, root + 7};
    std::vector<Note> line;
    for (int eighth = 0; eighth < 8; ++eighth)
    {
      line.push_back({eighth * 2, 2, walk[eighth]});
    }
    PlayNotes(song, bass, line, bar * STEPS_PER_BAR, 0.34F, 0.0F);
    const std::vector<int>& tones = triads[chord];
    for (int step = 0; step < STEPS_PER_BAR; ++step)
    {
      const int index = arp[step];
      // Index 3 means the root an octave up, and the whole pattern is then raised by another
      // octave: A minor gives 69, 72, 76 and 81.
      const int note = (index < 3 ? tones[static_cast<size_t>(index)] : tones[0] + 12) + 12;
      song.Place(Play(pluck, note, song.StepSeconds() * 0.8F), bar * STEPS_PER_BAR + step, 0.07F,
                 step % 2 == 0 ? -0.4F : 0.4F);
    }
  }

  const Voice lead{eShape::Pulse, 1.005F, 3200.0F, 0.01F, 0.15F, 0.65F, 0.12F, 0.008F};
  const std::vector<Note> melody = {{0, 6, 76},   {6, 2, 74},   {8, 4, 72},   {12, 4, 74}, {16, 8, 76},  {24, 4, 81},
                                    {28, 4, 79},  {32, 6, 81},  {38, 2, 79},  {40, 4, 77}, {44, 4, 76},  {48, 8, 72},
                                    {56, 4, 74},  {60, 4, 76},  {64, 6, 79},  {70, 2, 76}, {72, 4, 72},  {76, 4, 76},
                                    {80, 8, 79},  {88, 4, 81},  {92, 4, 79},  {96, 6, 83}, {102, 2, 81}, {104, 4, 79},
                                    {108, 4, 74}, {112, 8, 71}, {120, 4, 74}, {124, 4, 76}};
  // The lead enters at bar 8, and its last note ends at 128 + 124 + 4 = 256 steps, exactly the end
  // of the 16 bars.
  PlayNotes(song, lead, melody, 8 * STEPS_PER_BAR, 0.17F, -0.15F);
  song.mix.Normalise(0.8F);
  return song.mix;
}
}  // namespace Morvel::Sounds
