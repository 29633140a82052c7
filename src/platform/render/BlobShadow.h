#pragma once
// BlobShadow: the soft dark spot under a car. It lies flat at its transform's position
// whatever way the car is turned (only its heading follows), sized `size` metres, and
// fades out as its object rises above groundHeight + fadeHeight (a jump).

#include "platform/render/Decal.h"

namespace Platform
{
class BlobShadow final : public Decal
{
 public:
  float opacity = 0.6F;
  // Height of the ground under the shadow's object; the spot is drawn at this height.
  float groundHeight = 0.0F;
  float fadeHeight = 3.0F;

  BlobShadow() { size = 1.5F; }
  // Opacity after the height fade, 0..1.
  float CurrentOpacity() const;
  void Collect(DrawList& _list) const override;

 protected:
  const std::shared_ptr<Material>& FallbackMaterial() const override;
};
}  // namespace Platform
