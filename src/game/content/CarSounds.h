#pragma once
// CarSounds: what a car sounds like, read from the car and never fed back to it. Its
// engine hums all the time, its pitch rising with the car's speed (the player's car
// louder than the others); its tyres squeal while it drifts; it scrapes while it slides
// along a wall; and it plays a one-shot for a bump into another car, an obstacle or a
// wall (louder the harder the hit), for the rush of a speeder and for being knocked out.
//
// The sources sit on the car's model anchor, which follows the car's sphere, and the car
// template wires them. Contacts come through the sphere's relay signals.

#include "platform/audio/AudioSource.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "race/logic/PlayerCarStatus.h"

namespace Platform
{
struct Collision;
}

namespace Morvel
{
class PlayerCar;
class CarSphereRigidBody;

class CarSounds final : public Platform::Component
{
 public:
  Platform::Ref<PlayerCar> m_car;
  Platform::Ref<CarSphereRigidBody> m_sphere;
  Platform::Ref<Platform::AudioSource> m_engine;
  Platform::Ref<Platform::AudioSource> m_skid;
  Platform::Ref<Platform::AudioSource> m_scrape;
  Platform::Ref<Platform::AudioSource> m_oneShots;
  // The speed (m/s) at which the engine reaches its top pitch.
  float m_topSpeed = 30.0F;

  // The levels the loops are heading for (tests read them).
  float SkidLevel() const { return m_skidLevel; }
  float ScrapeLevel() const { return m_scrapeLevel; }
  int BumpsPlayed() const { return m_bumps; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen(bool _on);
  void OnContactEnter(const Platform::Collision* const& _collision);
  void OnContactStay(const Platform::Collision* const& _collision);
  void UpdateEngine(float _speed, bool _user);
  void UpdateLoops(float _speed);
  void PlayEvents();

  float m_skidLevel = 0.0F;
  float m_scrapeLevel = 0.0F;
  float m_scrapeTarget = 0.0F;
  double m_lastScrape = -1.0;
  double m_lastBump = -1.0;
  int m_bumps = 0;
  bool m_wasOnSpeeder = false;
  ePlayerCarStatus m_lastStatus = ePlayerCarStatus::None;
  bool m_listening = false;
  bool m_knowsDriver = false;
  bool m_userCar = false;
};
}  // namespace Morvel
