// The race manager's level set-up: the scene's spawn points, the sub-level's look, the
// road's paint, the cannon and its ball kind, and the player's start position.
#include <algorithm>

#include "core/MathHelpers.h"
#include "flow/SingletonFlowManager.h"
#include "platform/render/RenderSettings.h"
#include "race/RaceProgress.h"
#include "race/RaceSettings.h"
#include "race/SingletonGameManager.h"
#include "race/SingletonRoadSpline.h"
#include "race/SingletonWeatherController.h"
#include "race/SpawnPoint.h"
#include "race/finale/CannonLauncher.h"

namespace Morvel
{
// Sets the level up in an order the steps depend on. ReadSpawnPoints fills the references that
// PlaceCannon and SwapPlayerStartWithSide use, and the ball kind can be drawn only once the
// launcher exists; without a launcher, CannonBallType keeps the default from the fresh GameStats.
void SingletonGameManager::InitLevel()
{
  m_gameStats = Morvel::GameStats{};
  const SingletonFlowManager* flow = SingletonFlowManager::TryGet();
  m_gameStats.Level = flow != nullptr ? flow->CurrentLevel() : RaceProgress::Level();
  ReadSpawnPoints();
  // At least 1, so that the modulus below never divides by zero.
  const int perType = std::max(1, RaceSettings::Get().m_numLevelsForEachType);
  // Levels count from 1, sub-levels from 0. With 3 per type, level 1 gives 0, level 3 gives 2 and
  // level 4 gives 0 again. Adding perType before the second modulus keeps the result in range when
  // the first is negative: level 0 gives (-1 + 3) % 3 = 2.
  const int subLevel = ((RaceProgress::Level() - 1) % perType + perType) % perType;
  ApplyModifiers(subLevel);
  if (SingletonRoadSpline* road = SingletonRoadSpline::TryGet())
  {
    road->SelectRoadMaterial(subLevel);
  }
  PlaceCannon();
  if (CannonLauncher* cannon = m_cannonLauncher.Get())
  {
    m_gameStats.CannonBallType = cannon->SelectRandomCannonBallType();
  }
  if (MathHelpers::GetRandomProbability(RaceSettings::Get().ProbStartFromSidePos))
  {
    SwapPlayerStartWithSide();
  }
}

void SingletonGameManager::ReadSpawnPoints()
{
  m_aiCarSpawnPoints.clear();
  for (SpawnPoint* point : Platform::Engine::Current().FindObjectsOfType<SpawnPoint>())
  {
    // A disabled point neither fills a slot nor counts as a duplicate.
    if (!point->IsActiveAndEnabled())
    {
      continue;
    }
    // Fills a slot that must hold exactly one point. The assert's result is not tested, so if it
    // returns, a second point of the same type replaces the first.
    const auto assign = [&](Platform::Ref<SpawnPoint>& _slot, const char* _message)
    {
      DebugUtils::Assert(!_slot, _message, this);
      _slot = point;
    };
    switch (point->SpawnPointType)
    {
      case eSpawnPointType::AICar:
        m_aiCarSpawnPoints.emplace_back(point);
        break;
      case eSpawnPointType::PlayerCar:
        assign(m_playerSpawnPoint, "Player spawn already assigned");
        break;
      case eSpawnPointType::Cannon:
        assign(m_cannonSpawnPoint, "Cannon spawn already assigned");
        break;
      case eSpawnPointType::Podium:
        assign(m_podiumSpawnPoint, "Podium spawn already assigned");
        break;
      case eSpawnPointType::MaxDistanceDestroy:
        assign(m_maxDistanceDestroy, "MaxDistanceDestroy spawn already assigned");
        break;
      case eSpawnPointType::None:
        break;
    }
  }
  // Checked only after the loop, since the points may be found in any order. The AI car list has
  // no such check and may be empty.
  DebugUtils::Assert(static_cast<bool>(m_playerSpawnPoint), "Player spawn not assigned", this);
  DebugUtils::Assert(static_cast<bool>(m_cannonSpawnPoint), "Cannon spawn not assigned", this);
  DebugUtils::Assert(static_cast<bool>(m_podiumSpawnPoint), "Podium spawn not assigned", this);
  DebugUtils::Assert(static_cast<bool>(m_maxDistanceDestroy), "MaxDistanceDestroy spawn not assigned", this);
}

void SingletonGameManager::ApplyModifiers(int _subLevel)
{
  // Runs before the range check, so an index without a look still switches every listed object
  // off. With 3 looks and sub-level 1, objects 0 and 2 go off and 1 goes on.
  for (size_t i = 0; i < m_modifiers.size(); ++i)
  {
    if (Platform::GameObject* object = m_modifiers[i].ObjectToActivate.Get())
    {
      object->SetActive(static_cast<int>(i) == _subLevel);
    }
  }
  if (_subLevel < 0 || _subLevel >= static_cast<int>(m_modifiers.size()))
  {
    DebugUtils::LogError("No look for sub-level " + std::to_string(_subLevel), this);
    return;
  }
  // A copy, so later edits to m_modifiers do not change the active look. The sky reference below
  // points into this copy.
  m_activeLook = m_modifiers[static_cast<size_t>(_subLevel)];
  Platform::RenderSettings::SetAmbientLight(m_activeLook->AmbientLightColor);
  const SkyDefinition& sky = m_activeLook->SkyboxesMaterials;
  Platform::RenderSettings::SetSkybox(Platform::Material::SkyGradient(sky.Name, sky.Top, sky.Horizon, sky.Bottom));
  if (SingletonWeatherController* weather = SingletonWeatherController::TryGet())
  {
    weather->SetWeatherType(m_activeLook->WeatherType);
    SingletonWeatherController::SetFogColor(sky.Horizon);
  }
}

void SingletonGameManager::PlaceCannon()
{
  SpawnPoint* point = m_cannonSpawnPoint.Get();
  const std::string& path = RaceSettings::Get().CannonPrefab;
  const Platform::Prefab* cannon = path.empty() ? nullptr : Platform::Resources::LoadPrefab(path);
  // A missing spawn point, an empty path and a prefab that did not load all end in a null
  // launcher, which the single assert below reports.
  Platform::GameObject* placed =
      (point != nullptr && cannon != nullptr) ? cannon->Instantiate(&point->transform()) : nullptr;
  m_cannonLauncher = placed != nullptr ? placed->GetComponent<CannonLauncher>() : nullptr;
  DebugUtils::Assert(static_cast<bool>(m_cannonLauncher), "Cannon launcher instantiation error", this);
}

// Exchanges the player's start with a randomly drawn AI start, keeping the number of AI starts the
// same. With AI starts A, B, C, player start P and index 1, the player gets B and the list becomes
// A, C, P.
void SingletonGameManager::SwapPlayerStartWithSide()
{
  if (m_aiCarSpawnPoints.empty() || !m_playerSpawnPoint)
  {
    return;
  }
  const auto index = static_cast<size_t>(MathHelpers::GetRandomInt(static_cast<int>(m_aiCarSpawnPoints.size())));
  // Copied before the erase, which would otherwise take the reference away with the element.
  const Platform::Ref<SpawnPoint> side = m_aiCarSpawnPoints[index];
  m_aiCarSpawnPoints.erase(m_aiCarSpawnPoints.begin() + static_cast<std::ptrdiff_t>(index));
  m_aiCarSpawnPoints.push_back(m_playerSpawnPoint);
  m_playerSpawnPoint = side;
}
}  // namespace Morvel
