/*
 * Defines the easing kinds and the table that ties each one to its text. ToString reads its names
 * through EnumName and falls back to "?". The enumerators carry no behaviour themselves: Tween.cpp
 * maps them to tweeny's easing functions.
 */
#pragma once
// The easing curves a tween can follow: linear and the usual in / out / in-out families.
// Names as the settings files spell them ("Linear", "InQuad", "OutBack", ...).

#include "platform/runtime/EnumNameTable.h"

namespace Platform
{
// Values run from 0 for Linear to 30 for InOutBounce, in groups of In, Out and InOut after Linear.
// Ease.cpp indexes its names by these values, so a new or moved enumerator needs the same change
// there, as well as an entry in NameTable and a case in Tween.cpp's MakeCurve.
enum class Ease
{
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce
};

// The unnamed parameter serves only to select this overload by enum type; its value is not used.
constexpr auto NameTable(Ease)
{
  using enum Ease;
  return EnumNameTable<Ease>::Of({{Linear, "Linear"},          {InQuad, "InQuad"},
                                  {OutQuad, "OutQuad"},        {InOutQuad, "InOutQuad"},
                                  {InCubic, "InCubic"},        {OutCubic, "OutCubic"},
                                  {InOutCubic, "InOutCubic"},  {InQuart, "InQuart"},
                                  {OutQuart, "OutQuart"},      {InOutQuart, "InOutQuart"},
                                  {InQuint, "InQuint"},        {OutQuint, "OutQuint"},
                                  {InOutQuint, "InOutQuint"},  {InSine, "InSine"},
                                  {OutSine, "OutSine"},        {InOutSine, "InOutSine"},
                                  {InExpo, "InExpo"},          {OutExpo, "OutExpo"},
                                  {InOutExpo, "InOutExpo"},    {InCirc, "InCirc"},
                                  {OutCirc, "OutCirc"},        {InOutCirc, "InOutCirc"},
                                  {InBack, "InBack"},          {OutBack, "OutBack"},
                                  {InOutBack, "InOutBack"},    {InElastic, "InElastic"},
                                  {OutElastic, "OutElastic"},  {InOutElastic, "InOutElastic"},
                                  {InBounce, "InBounce"},      {OutBounce, "OutBounce"},
                                  {InOutBounce, "InOutBounce"}});
}
inline const char* ToString(Ease _ease) { return EnumName(_ease, "?"); }
}  // namespace Platform
