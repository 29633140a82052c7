#pragma once
// CannonBall: a pooled ball fired by the cannon (category CannonBall, one pool per kind
// of ball). Each physics step it gets an extra push down the road that grows with its
// size. A ball that touches nothing for a while, or that hits a car, shrinks away and
// goes back to the pool; one that strikes the road hard enough may leave a paint splat.
// The car decides for itself what a ball does to it, from the ball's tag.
//
// The ball's mass is 1, so the extra push is also its extra acceleration: the cannon's
// path preview relies on that.

#include <vector>

#include "core/PoolableComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "race/finale/CannonBallSettings.h"

namespace Morvel
{
class CannonLauncher;

class CannonBall : public PoolableComponent
{
 public:
  static constexpr const char* COLOR_PROPERTY = "_BaseColor";
  static constexpr float MIN_SCALE = 0.01F;

  // Renderers tinted with the paint colour, wired by the template.
  std::vector<Platform::Ref<Platform::MeshRenderer>> m_meshRenderers;

  // The extra push of a ball of _size: direction x strength x size.
  static Platform::Vector3 GetAdditionalForwardForce(float _size, const CannonBallSettings& _settings);
  static Platform::Vector3 GetAdditionalForwardForce(float _size);

  // The settings are read when the ball is made; tests and tools may give their own.
  void Configure(const CannonBallSettings& _settings) { m_settings = _settings; }
  const CannonBallSettings& Settings() const { return m_settings; }

  void SetSize(float _size);
  void SetColor(const Platform::Vector4& _color);
  float BallSize() const { return m_ballSize; }
  const Platform::Vector4& Color() const { return m_color; }
  Platform::RigidBody* RigidBody() const { return m_rigidBody.Get(); }
  bool IsFading() const { return m_fadeAndRelease; }
  float NoContactTimeLeft() const { return m_noContactTimer; }
  float FadeTimeLeft() const { return m_transformTimer; }
  const Platform::Vector3& ForwardForce() const { return m_forwardForce; }

  // The cannon that fired the ball hears of its hits on cars.
  void SetLauncher(CannonLauncher* _launcher);

  // Starts shrinking away; only the first call counts.
  void FadeAndRelease();

  void Awake() override;
  void OnStartedFromPoolImpl() override;
  void OnRelesasedToPoolImpl() override;
  void FixedUpdate() override;
  void Update() override;
  void OnCollisionEnter(const Platform::Collision& _collision) override;

 private:
  void OnRoadContact(const Platform::Collision& _collision);
  // The splat's size factor for an impact, finite even when the settings' minimum is 0.
  float SplatScaleFor(float _impact) const;

  CannonBallSettings m_settings;
  Platform::Vector3 m_forwardForce{0.0F};
  float m_noContactTimer = 0.0F;
  bool m_fadeAndRelease = false;
  float m_transformTimer = 0.0F;
  Platform::Vector4 m_color{1.0F};
  Platform::Ref<Platform::RigidBody> m_rigidBody;
  float m_ballSize = 1.0F;
  Platform::Ref<CannonLauncher> m_launcher;
};
}  // namespace Morvel
