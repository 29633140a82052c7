/*
 * Draws a bobbing chevron and a flat ring on the car the user is driving. Build makes both parts
 * with one shared material, so SetColor recolours them together. Each Update then decides from the
 * car's status and the race's current player whether they show, and moves the chevron.
 */
#include "game/content/PlayerMarker.h"

#include <cmath>
#include <vector>

#include "game/content/MeshMerge.h"
#include "platform/render/MeshBuilder.h"
#include "platform/runtime/Time.h"
#include "race/Player.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCar.h"
#include "race/drivers/CarPlayerName.h"

namespace Morvel
{
namespace
{
constexpr float RING_RADIUS = 2.4F;
constexpr float RING_WIDTH = 0.28F;
constexpr int RING_SEGMENTS = 32;
constexpr float TWO_PI = 6.2831853F;

std::shared_ptr<Platform::Mesh> RingMesh()
{
  std::vector<Platform::Vector3> path;
  // Runs one step past the last segment, so 33 points bring the band back to its start and close
  // the ring.
  for (int i = 0; i <= RING_SEGMENTS; ++i)
  {
    const float angle = TWO_PI * static_cast<float>(i) / static_cast<float>(RING_SEGMENTS);
    path.emplace_back(std::cos(angle) * RING_RADIUS, 0.0F, std::sin(angle) * RING_RADIUS);
  }
  // A flat band, listed across from one edge to the other so that it faces up.
  return Platform::MeshBuilder::Extrude(path, {{-RING_WIDTH * 0.5F, 0.0F}, {RING_WIDTH * 0.5F, 0.0F}});
}

std::shared_ptr<Platform::Mesh> ChevronMesh()
{
  // Two bars meeting at the bottom: a "V" pointing down at the car.
  MeshMerge chevron;
  const Platform::Vector3 bar{0.7F, 0.22F, 0.22F};
  for (const float side : {-1.0F, 1.0F})
  {
    // Each bar is tilted 50 degrees, rising outwards. The right one's inner end lies at about x =
    // 0.22 - 0.35 * cos 50 = -0.005, so the two meet at the middle.
    chevron.Add(*Platform::MeshBuilder::Box(bar), {side * 0.22F, 0.22F, 0.0F},
                Platform::EulerToQuaternion({0.0F, 0.0F, side * 50.0F}), Platform::Vector4{1.0F});
  }
  return chevron.Build("PlayerChevron");
}

Platform::GameObject* Part(Platform::Transform& _parent, const char* _name, std::shared_ptr<Platform::Mesh> _mesh,
                           const Platform::Vector3& _at)
{
  Platform::GameObject* part = Platform::GameObject::Create(_name, &_parent);
  part->transform().SetLocalPosition(_at);
  part->AddComponent<Platform::MeshRenderer>()->SetMesh(std::move(_mesh));
  return part;
}
}  // namespace

void PlayerMarker::Build(Platform::Transform& _parent)
{
  // Unlit and free of fog, the marker keeps its colour whatever the level's light or weather.
  m_material = Platform::Material::Create("PlayerMarker", Platform::Vector4{1.0F}, Platform::Material::eShader::Unlit);
  m_material->receiveFog = false;
  m_arrow = Part(_parent, "PlayerArrow", ChevronMesh(), {0.0F, ARROW_HEIGHT, 0.0F});
  m_ring = Part(_parent, "PlayerRing", RingMesh(), {0.0F, 0.06F, 0.0F});
  for (Platform::GameObject* part : {m_arrow.Get(), m_ring.Get()})
  {
    part->GetComponent<Platform::MeshRenderer>()->SetSharedMaterial(m_material);
  }
  Show(false);
}

void PlayerMarker::SetColor(const Platform::Vector4& _color)
{
  if (m_material)
  {
    m_material->SetColor(_color);
  }
}

void PlayerMarker::Update()
{
  const PlayerCar* car = m_car.Get();
  // The car is looked up on this object when the reference is empty, then kept for later frames.
  if (car == nullptr)
  {
    m_car = GetComponent<PlayerCar>();
    car = m_car.Get();
  }
  const auto status = car != nullptr ? car->GetStatus() : PlayerCar::eStatus::None;
  const bool driving = status == PlayerCar::eStatus::Ready || status == PlayerCar::eStatus::Invincible ||
                       status == PlayerCar::eStatus::Playing || status == PlayerCar::eStatus::Hit;
  // Asked of the race, not of the car: a car being replaced outlives its driver's record.
  const SingletonGameManager* race = SingletonGameManager::TryGet();
  const Player* user = race != nullptr ? race->GetPlayer() : nullptr;
  // The user's current car must be this very one, so computer cars and a car already replaced show
  // no marker.
  Show(car != nullptr && user != nullptr && user->GetPlayerCar() == car && driving);
  // m_shown was settled just above and is true only with a car, so car can be used here without
  // another check.
  if (Platform::GameObject* arrow = m_arrow.Get(); arrow != nullptr && m_shown)
  {
    // While the car's own name is over it (on the grid) the name marks it; the chevron
    // would sit on the name.
    const CarPlayerName* name = car->m_carPlayerName.Get();
    arrow->SetActive(name == nullptr || !name->gameObject().activeInHierarchy());
    // One full swing takes BOB_SECONDS; a quarter of the way through, the sine is 1 and the
    // chevron is BOB_METRES above its rest height.
    const float phase = TWO_PI * static_cast<float>(Platform::Time::time()) / BOB_SECONDS;
    arrow->transform().SetLocalPosition({0.0F, ARROW_HEIGHT + BOB_METRES * std::sin(phase), 0.0F});
  }
}

void PlayerMarker::Show(bool _shown)
{
  // Parts are switched only on a change, so the chevron's own hiding under a name is not undone
  // each frame.
  if (_shown == m_shown)
  {
    return;
  }
  m_shown = _shown;
  for (Platform::GameObject* part : {m_arrow.Get(), m_ring.Get()})
  {
    if (part != nullptr)
    {
      part->SetActive(_shown);
    }
  }
}
}  // namespace Morvel
