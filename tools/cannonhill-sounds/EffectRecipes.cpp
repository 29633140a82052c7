/*
 * Renders each effect into a buffer of fixed length, either sample by sample through local
 * oscillators and filters or by adding ready-made layers at chosen offsets. Oscillators, filters
 * and noise sources are locals that start afresh on each call, so no recipe here depends on
 * another having run. Normalise comes last in every recipe, so the gains of the layers matter only
 * relative to each other. One-shot sounds fade out or let their envelope reach zero before the
 * end; the loops render extra time for CrossfadeLoop instead.
 */
#include "EffectRecipes.h"

#include <algorithm>
#include <cmath>

#include "Envelope.h"
#include "Noise.h"
#include "SoundParts.h"

namespace Morvel::Sounds
{
namespace
{
using eShape = Oscillator::eShape;
using eKind = Biquad::eKind;

// Short random clicks of band-passed noise (crackle of fireworks, grit of a scrape):
// _count of them between _from and _to seconds, each _length long.
void AddCrackles(SoundBuffer& _out, uint32_t _seed, int _count, float _from, float _to, float _length, float _centre,
                 float _gain)
{
  // One generator draws the start, pitch and level of each crackle, three values a turn in that
  // order, so an added draw would change all the later crackles.
  Noise timing(_seed);
  for (int n = 0; n < _count; ++n)
  {
    const float at = _from + (_to - _from) * timing.NextUnit();
    const float pitch = _centre * (0.6F + 0.8F * timing.NextUnit());
    const SoundBuffer crack = SoundParts::SweptNoise(_seed + 17U * static_cast<uint32_t>(n + 1), eKind::BandPass,
                                                     _length, pitch, pitch * 0.7F, 2.0F, 0.0005F, _length * 0.25F);
    // Later crackles are quieter, falling from 1 towards 0.3: between 0.1 and 1.4 s, one at 0.75 s
    // gets 1 - 0.7 * 0.65 / 1.3 = 0.65. The max avoids a division by zero when both times are
    // equal.
    const float fade = 1.0F - 0.7F * (at - _from) / std::max(0.001F, _to - _from);
    _out.Add(crack, SoundBuffer::Frames(at), _gain * fade * (0.5F + 0.5F * timing.NextUnit()));
  }
}
}  // namespace

// Sums ten sines at multiples of 30 Hz, half the firing rate, so even the lowest fits 15 whole
// cycles into the 0.5 s loop. A change to LOOP or FIRING has to keep that number whole.
SoundBuffer EffectRecipes::EngineLoop()
{
  // 60 Hz firing: 0.5 s holds exactly 30 cycles, so the loop's two ends meet in phase.
  constexpr float FIRING = 60.0F;
  constexpr float LOOP = 0.5F;
  constexpr float SEAM = 0.05F;
  SoundBuffer out(LOOP + SEAM);
  Noise phases(0xE1A7U);
  Noise grit(0x5EEDU);
  Biquad body(eKind::LowPass, 900.0F, 0.9F);
  Biquad rasp(eKind::BandPass, 1400.0F, 1.2F);
  float harmonicPhase[10];
  for (float& phase : harmonicPhase)
  {
    // Random start phases keep the ten sines from all peaking at the same instant.
    phase = phases.NextUnit();
  }
  for (int i = 0; i < out.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    float tone = 0.0F;
    for (int k = 1; k <= 10; ++k)
    {
      const float amplitude = 1.0F / std::pow(static_cast<float>(k), 0.9F);
      tone += amplitude * std::sin(6.2831853F * (FIRING * 0.5F * static_cast<float>(k) * t + harmonicPhase[k - 1]));
    }
    // Each firing is a pressure pulse: the level swells once per cycle.
    const float cycle = t * FIRING - std::floor(t * FIRING);
    const float pulse = 0.55F + 0.45F * std::exp(-cycle * 6.0F);
    out[i] = body.Process(tone * pulse) + 0.25F * rasp.Process(grit.Next()) * pulse;
  }
  out.CrossfadeLoop(SEAM);
  out.Normalise(0.8F);
  return out;
}

// Mixes a band-passed triangle of wandering pitch with band-passed hiss. The 7 Hz sine fits whole
// cycles into the 1 s loop, but the random part does not repeat, so the crossfade has to hide its
// jump.
SoundBuffer EffectRecipes::SkidLoop()
{
  constexpr float LOOP = 1.0F;
  constexpr float SEAM = 0.1F;
  SoundBuffer out(LOOP + SEAM);
  Noise jitter(0x51D0U);
  Noise hiss(0x51D1U);
  Oscillator squeal(eShape::Triangle);
  Biquad squealTone(eKind::BandPass, 1000.0F, 4.0F);
  Biquad hissTone(eKind::BandPass, 2600.0F, 1.5F);
  float wobble = 0.0F;
  for (int i = 0; i < out.size(); ++i)
  {
    // A slowly wandering pitch: rubber slips and grips many times a second.
    wobble = 0.999F * wobble + 0.001F * jitter.Next() * 40.0F;
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    // The random wobble leaks back towards 0 and typically strays by about 0.5, which moves the
    // pitch some 200 Hz around 980; the sine adds up to 60 Hz either way.
    const float frequency = 980.0F + 60.0F * std::sin(6.2831853F * 7.0F * t) + 400.0F * wobble;
    out[i] = 0.6F * squealTone.Process(squeal.Next(frequency)) * 3.0F + 0.5F * hissTone.Process(hiss.Next());
  }
  out.CrossfadeLoop(SEAM);
  out.Normalise(0.7F);
  return out;
}

// Feeds one noise stream through three band-passes at once, so the resonances sound like a single
// scraped object, under a drifting pressure.
SoundBuffer EffectRecipes::ScrapeLoop()
{
  constexpr float LOOP = 1.0F;
  constexpr float SEAM = 0.1F;
  SoundBuffer out(LOOP + SEAM);
  Noise noise(0x5C4AU);
  Biquad low(eKind::BandPass, 1700.0F, 6.0F);
  Biquad mid(eKind::BandPass, 2900.0F, 8.0F);
  Biquad high(eKind::BandPass, 4400.0F, 9.0F);
  Noise drag(0x5C4BU);
  float pressure = 0.5F;
  for (int i = 0; i < out.size(); ++i)
  {
    // A random walk of at most 0.004 a sample; the clamp keeps the scrape from dying out or
    // growing without limit.
    pressure = std::clamp(pressure + 0.004F * drag.Next(), 0.2F, 1.0F);
    const float n = noise.Next();
    out[i] = pressure * (low.Process(n) + 0.8F * mid.Process(n) + 0.6F * high.Process(n));
  }
  // Crackles start before LOOP and last 0.01 s, so the latest still ends inside the 0.1 s seam.
  // They go in before the crossfade so that it blends them too.
  AddCrackles(out, 0x5C4CU, 40, 0.0F, LOOP, 0.01F, 3000.0F, 0.6F);
  out.CrossfadeLoop(SEAM);
  out.Normalise(0.7F);
  return out;
}

// Layers noise and a saw that both sweep upward. Only the saw passes through the low-pass, which
// dulls its harmonics before it joins the mix.
SoundBuffer EffectRecipes::Boost()
{
  SoundBuffer out(0.9F);
  out.Add(SoundParts::SweptNoise(0xB005U, eKind::BandPass, 0.9F, 400.0F, 3200.0F, 1.4F, 0.12F, 0.35F), 0, 1.0F);
  SoundBuffer rise = SoundParts::SweptTone(eShape::Saw, 0.9F, 140.0F, 420.0F, 0.08F, 0.4F);
  Biquad soften(eKind::LowPass, 1500.0F, 0.7F);
  for (int i = 0; i < rise.size(); ++i)
  {
    rise[i] = soften.Process(rise[i]);
  }
  out.Add(rise, 0, 0.35F);
  out.FadeOut(0.1F);
  out.Normalise(0.8F);
  return out;
}

// All four layers start at sample 0, so the ear fuses them into one blow.
SoundBuffer EffectRecipes::Bump()
{
  SoundBuffer out(0.35F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.35F, 150.0F, 80.0F, 0.002F, 0.09F), 0, 1.0F);
  out.Add(SoundParts::SweptNoise(0xB0A1U, eKind::BandPass, 0.35F, 420.0F, 250.0F, 1.8F, 0.001F, 0.05F), 0, 0.9F);
  // The clank of sheet metal: two inharmonic partials that die fast.
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.2F, 1230.0F, 1180.0F, 0.001F, 0.035F), 0, 0.3F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.2F, 1790.0F, 1740.0F, 0.001F, 0.025F), 0, 0.2F);
  out.FadeOut(0.05F);
  out.Normalise(0.9F);
  return out;
}

// The two noise layers need different seeds; with the same one they would be filtered copies of
// one noise.
SoundBuffer EffectRecipes::CannonShot()
{
  SoundBuffer out(1.2F);
  // The thump of the charge, the blast of gas, and the rumble that rolls down the hill.
  out.Add(SoundParts::SweptTone(eShape::Sine, 1.2F, 115.0F, 36.0F, 0.002F, 0.28F), 0, 1.0F);
  out.Add(SoundParts::SweptNoise(0xCA11U, eKind::LowPass, 1.2F, 7000.0F, 250.0F, 0.8F, 0.0008F, 0.09F), 0, 1.3F);
  out.Add(SoundParts::SweptNoise(0xCA12U, eKind::LowPass, 1.2F, 260.0F, 120.0F, 0.7F, 0.01F, 0.45F), 0, 0.9F);
  out.FadeOut(0.15F);
  out.Normalise(0.95F);
  return out;
}

SoundBuffer EffectRecipes::BallImpact()
{
  SoundBuffer out(0.4F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.4F, 95.0F, 48.0F, 0.001F, 0.09F), 0, 1.0F);
  out.Add(SoundParts::SweptNoise(0xBA11U, eKind::LowPass, 0.4F, 1600.0F, 300.0F, 0.8F, 0.0005F, 0.03F), 0, 0.9F);
  out.FadeOut(0.05F);
  out.Normalise(0.85F);
  return out;
}

SoundBuffer EffectRecipes::Splat()
{
  SoundBuffer out(0.45F);
  out.Add(SoundParts::SweptNoise(0x5B1AU, eKind::BandPass, 0.45F, 900.0F, 180.0F, 1.2F, 0.002F, 0.08F), 0, 1.0F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.3F, 320.0F, 110.0F, 0.002F, 0.06F), 0, 0.6F);
  // Droplets landing after the splash.
  Noise drops(0x5B1BU);
  for (int n = 0; n < 5; ++n)
  {
    // Drops start between 0.08 and 0.36 s and last 0.05 s, so the latest ends by 0.41 s, inside
    // the 0.45 s buffer.
    const float at = 0.08F + 0.28F * drops.NextUnit();
    const float pitch = 700.0F + 900.0F * drops.NextUnit();
    out.Add(SoundParts::SweptTone(eShape::Sine, 0.05F, pitch, pitch * 1.6F, 0.001F, 0.012F), SoundBuffer::Frames(at),
            0.25F);
  }
  out.FadeOut(0.05F);
  out.Normalise(0.8F);
  return out;
}

// Stacks a noise burst, crackles in the first quarter second and a low thump; the falling saw
// starts 0.03 s late so the burst is heard first.
SoundBuffer EffectRecipes::KnockedOut()
{
  SoundBuffer out(0.8F);
  out.Add(SoundParts::SweptNoise(0x0C01U, eKind::HighPass, 0.8F, 900.0F, 600.0F, 0.7F, 0.001F, 0.07F), 0, 0.8F);
  AddCrackles(out, 0x0C02U, 14, 0.0F, 0.25F, 0.02F, 2200.0F, 0.5F);
  SoundBuffer fall = SoundParts::SweptTone(eShape::Saw, 0.8F, 420.0F, 95.0F, 0.01F, 0.35F);
  Biquad soften(eKind::LowPass, 1800.0F, 0.8F);
  for (int i = 0; i < fall.size(); ++i)
  {
    fall[i] = soften.Process(fall[i]);
  }
  out.Add(fall, SoundBuffer::Frames(0.03F), 0.6F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.4F, 130.0F, 60.0F, 0.002F, 0.1F), 0, 0.8F);
  out.FadeOut(0.1F);
  out.Normalise(0.9F);
  return out;
}

SoundBuffer EffectRecipes::CountdownBeep()
{
  SoundBuffer out(0.25F);
  Oscillator tone(eShape::Pulse);
  Biquad soften(eKind::LowPass, 3500.0F, 0.7F);
  for (int i = 0; i < out.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    // The release ends at 0.17 + 0.06 = 0.23 s, before the 0.25 s buffer does, so the beep needs
    // no FadeOut.
    out[i] = soften.Process(tone.Next(880.0F)) * Envelope::Adsr(t, 0.004F, 0.05F, 0.7F, 0.06F, 0.17F);
  }
  out.Normalise(0.7F);
  return out;
}

// Plays two pulses together, the upper one at 1760 Hz, an octave above the countdown beep. Its
// quarter-cycle start phase keeps the two from beginning on the same edge.
SoundBuffer EffectRecipes::CountdownGo()
{
  SoundBuffer out(0.8F);
  Oscillator low(eShape::Pulse);
  Oscillator high(eShape::Pulse, 0.25F);
  Biquad soften(eKind::LowPass, 4000.0F, 0.7F);
  for (int i = 0; i < out.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    const float chord = 0.5F * low.Next(1318.5F) + 0.5F * high.Next(1760.0F);
    out[i] = soften.Process(chord) * Envelope::Adsr(t, 0.004F, 0.1F, 0.75F, 0.2F, 0.55F);
  }
  out.Normalise(0.75F);
  return out;
}

SoundBuffer EffectRecipes::Goal()
{
  SoundBuffer out(1.1F);
  const int notes[] = {72, 76, 79, 84};
  for (int n = 0; n < 4; ++n)
  {
    // Notes start 0.09 s apart and ring on, so the rising C, E, G, C builds up into a chord.
    out.Add(SoundParts::Bell(SoundParts::NoteFrequency(notes[n]), 0.9F, 0.3F), SoundBuffer::Frames(0.09F * n), 0.5F);
  }
  out.FadeOut(0.1F);
  out.Normalise(0.8F);
  return out;
}

SoundBuffer EffectRecipes::Podium()
{
  SoundBuffer out(2.4F);
  // A short fanfare: a rising triplet and a held chord of brassy saws.
  struct Note
  {
    float at, length;
    int note;
  };
  const Note notes[] = {{0.0F, 0.16F, 67}, {0.17F, 0.16F, 72}, {0.34F, 0.16F, 76}, {0.52F, 1.5F, 79},
                        {0.52F, 1.5F, 72}, {0.52F, 1.5F, 76},  {0.52F, 1.5F, 60}};
  for (const Note& note : notes)
  {
    // The release runs 0.25 s past the note, so 0.3 s of room lets it reach zero. The held notes
    // end at 0.52 + 1.5 + 0.3 = 2.32 s, inside the 2.4 s buffer.
    SoundBuffer tone(note.length + 0.3F);
    Oscillator saw(eShape::Saw);
    Oscillator detuned(eShape::Saw, 0.3F);
    Biquad brass(eKind::LowPass, 2400.0F, 1.1F);
    const float frequency = SoundParts::NoteFrequency(note.note);
    for (int i = 0; i < tone.size(); ++i)
    {
      const float t = static_cast<float>(i) / SAMPLE_RATE;
      const float vibrato = 1.0F + 0.004F * std::sin(6.2831853F * 5.5F * t) * std::min(1.0F, t * 3.0F);
      // Two saws 0.4 % apart drift in and out of phase, which thickens the tone: at 784 Hz they
      // beat about three times a second.
      const float raw = saw.Next(frequency * vibrato) + detuned.Next(frequency * vibrato * 1.004F);
      tone[i] = brass.Process(raw) * Envelope::Adsr(t, 0.02F, 0.1F, 0.7F, 0.25F, note.length);
    }
    out.Add(tone, SoundBuffer::Frames(note.at), 0.3F);
  }
  out.FadeOut(0.2F);
  out.Normalise(0.85F);
  return out;
}

SoundBuffer EffectRecipes::FireworkLaunch()
{
  SoundBuffer out(0.7F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.7F, 700.0F, 2300.0F, 0.05F, 0.5F), 0, 0.5F);
  out.Add(SoundParts::SweptNoise(0xF1A1U, eKind::BandPass, 0.7F, 2000.0F, 5000.0F, 1.0F, 0.02F, 0.4F), 0, 0.7F);
  out.FadeOut(0.15F);
  out.Normalise(0.6F);
  return out;
}

SoundBuffer EffectRecipes::FireworkBurst()
{
  SoundBuffer out(1.6F);
  out.Add(SoundParts::SweptNoise(0xF1B1U, eKind::LowPass, 1.6F, 3000.0F, 150.0F, 0.8F, 0.001F, 0.25F), 0, 1.0F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.8F, 80.0F, 40.0F, 0.002F, 0.2F), 0, 0.8F);
  // Crackles begin 0.1 s after the boom, and none starts later than 1.4 s, where the fade-out
  // begins.
  AddCrackles(out, 0xF1B2U, 70, 0.1F, 1.4F, 0.012F, 3500.0F, 0.45F);
  out.FadeOut(0.2F);
  out.Normalise(0.85F);
  return out;
}

SoundBuffer EffectRecipes::Coin()
{
  SoundBuffer out(0.2F);
  out.Add(SoundParts::Bell(SoundParts::NoteFrequency(88), 0.2F, 0.05F), 0, 0.6F);
  // The second bell is seven semitones higher and starts 0.05 s later; at 0.15 s long it ends with
  // the 0.2 s buffer.
  out.Add(SoundParts::Bell(SoundParts::NoteFrequency(95), 0.15F, 0.06F), SoundBuffer::Frames(0.05F), 0.6F);
  out.FadeOut(0.03F);
  out.Normalise(0.6F);
  return out;
}

SoundBuffer EffectRecipes::ChestOpen()
{
  SoundBuffer out(1.4F);
  // The lid's creak: a low buzz with a wandering pitch through a wooden resonance.
  SoundBuffer creak(0.45F);
  Oscillator buzz(eShape::Saw);
  Biquad wood(eKind::BandPass, 650.0F, 3.0F);
  for (int i = 0; i < creak.size(); ++i)
  {
    const float t = static_cast<float>(i) / SAMPLE_RATE;
    // The two sines keep the buzz between 30 and 140 Hz; their unrelated rates make the creak
    // uneven.
    const float frequency = 85.0F + 35.0F * std::sin(6.2831853F * 2.3F * t) + 20.0F * std::sin(6.2831853F * 11.0F * t);
    creak[i] = wood.Process(buzz.Next(frequency)) * Envelope::Adsr(t, 0.05F, 0.1F, 0.8F, 0.1F, 0.35F);
  }
  out.Add(creak, 0, 1.2F);
  // Then the sparkle of what is inside.
  Noise sparkle(0xC4E5U);
  for (int n = 0; n < 16; ++n)
  {
    const float at = 0.4F + 0.75F * sparkle.NextUnit();
    const float pitch = 2000.0F + 3000.0F * sparkle.NextUnit();
    out.Add(SoundParts::Bell(pitch, 0.3F, 0.08F), SoundBuffer::Frames(at), 0.18F);
  }
  out.FadeOut(0.1F);
  out.Normalise(0.75F);
  return out;
}

// Noise gives the tick and a brief tone gives it pitch; the fade covers just the last 0.01 s,
// leaving the attack alone.
SoundBuffer EffectRecipes::Click()
{
  SoundBuffer out(0.06F);
  out.Add(SoundParts::SweptNoise(0xC11CU, eKind::HighPass, 0.06F, 3000.0F, 2000.0F, 0.7F, 0.0003F, 0.004F), 0, 0.7F);
  out.Add(SoundParts::SweptTone(eShape::Sine, 0.06F, 2100.0F, 1800.0F, 0.0005F, 0.01F), 0, 0.6F);
  out.FadeOut(0.01F);
  out.Normalise(0.6F);
  return out;
}
}  // namespace Morvel::Sounds
