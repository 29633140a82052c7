#pragma once
// ContactEffects: what a player sees when cars touch things: sparks where a car scrapes a
// wall or knocks another car, more of them the harder the knock (the contact's impulse),
// and a puff of dust where a cannon ball hits a car. The effects are pooled ("SparkBurst",
// "HitPuff"): taken from the global pool at the contact and given back when they are
// done. Drawing only: the contacts are the race's, read and never changed.
//
// It lives on the car template's root and listens to the car's sphere.

#include "platform/physics/Collision.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
class CarSphereRigidBody;

class ContactEffects final : public Platform::Component
{
 public:
  static constexpr const char* SPARKS_POOL = "SparkBurst";
  static constexpr const char* PUFF_POOL = "HitPuff";
  static constexpr float SPARKS_SECONDS = 0.6F;  // a burst is given back after this
  static constexpr float PUFF_SECONDS = 1.2F;
  // Knocks softer than this (newton-seconds) make no sparks: a car resting on a wall.
  static constexpr float LEAST_IMPULSE = 150.0F;
  static constexpr float IMPULSE_PER_SPARK = 60.0F;
  static constexpr int FEWEST_SPARKS = 6;
  static constexpr int MOST_SPARKS = 48;
  static constexpr float SECONDS_BETWEEN = 0.12F;  // one burst per car in this time, scraping

  Platform::Ref<CarSphereRigidBody> m_sphere;

  // How many sparks a knock of _impulse makes: none below LEAST_IMPULSE, then more with
  // the impulse, up to MOST_SPARKS.
  static int SparksFor(float _impulse);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnEnter(const Platform::Collision* const& _collision);
  void OnStay(const Platform::Collision* const& _collision);
  void OnContact(const Platform::Collision* _collision, bool _first);
  void Sparks(const Platform::Vector3& _at, int _count);
  void Puff(const Platform::Vector3& _at);

  double m_lastSparks = -1.0;
};
}  // namespace Morvel
