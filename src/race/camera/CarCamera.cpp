#include "race/camera/CarCamera.h"

#include "core/DebugUtils.h"
#include "core/SingletonTimeManager.h"
#include "race/RaceMath.h"

namespace Morvel
{
namespace
{
// A FollowAndStop placement counts as reached within this squared distance.
constexpr float REACHED_SQUARED_DISTANCE = 1.0F;
}  // namespace

const char* ToString(CarCamera::eCameraSetting _value)
{
  switch (_value)
  {
    case CarCamera::eCameraSetting::NONE:
      return "NONE";
    case CarCamera::eCameraSetting::PreGame:
      return "PreGame";
    case CarCamera::eCameraSetting::GameCar:
      return "GameCar";
    case CarCamera::eCameraSetting::GameCannon:
      return "GameCannon";
    case CarCamera::eCameraSetting::Ceremony:
      return "Ceremony";
    case CarCamera::eCameraSetting::Inventory:
      return "Inventory";
  }
  return "Unknown";
}

void CarCamera::Awake()
{
  m_camera = GetComponent<Platform::Camera>();
  BuildLookup();
  UpdateCameraSettings(eCameraSetting::PreGame, true);
}

void CarCamera::BuildLookup()
{
  m_cameraSettings = {
      {eCameraSetting::Inventory, &m_cs_inventory}, {eCameraSetting::PreGame, &m_cs_preGame},
      {eCameraSetting::GameCar, &m_cs_gameCar},     {eCameraSetting::GameCannon, &m_cs_gameCannon},
      {eCameraSetting::Ceremony, &m_cs_ceremony},
  };
}

void CarCamera::UpdateCameraSettings(eCameraSetting _setting, bool _snap)
{
  const auto found = m_cameraSettings.find(_setting);
  if (found == m_cameraSettings.end())
  {
    DebugUtils::LogError(std::string("No camera placement for [") + ToString(_setting) + "]", this);
    return;
  }
  m_cameraSettingsSelected = _setting;
  m_reachedPos = false;
  m_currentSettings = *found->second;
  if (_snap && m_currentSettings.m_lookStyle != eLookStyle::FollowAndStop)
  {
    Reposition(0.0F);
  }
}

void CarCamera::FixedUpdate() { Reposition(m_cameraRepositionSmooth); }

void CarCamera::Reposition(float _smooth)
{
  if (m_currentSettings.m_lookStyle == eLookStyle::Fixed)
  {
    PlaceFixed(_smooth);
    return;
  }
  PlaceOnTarget(_smooth);
}

bool CarCamera::DesiredPlacement(Platform::Vector3& _position, Platform::Vector3& _lookAt) const
{
  const CameraSettings& cs = m_currentSettings;
  if (cs.m_lookStyle == eLookStyle::Fixed)
  {
    const Platform::Vector3 forward = Platform::Axis::FORWARD;
    _position = forward * -cs.m_backwardDistance + Platform::Axis::UP * cs.m_upDistance;
    _lookAt = forward * cs.m_lookAheadDistance;
    return true;
  }
  const Platform::Transform* target = m_targetTransform.Get();
  if (target == nullptr)
  {
    return false;
  }
  const Platform::Vector3 p = target->position();
  const Platform::Vector3 carForward = target->forward();
  Platform::Vector3 forward = Platform::Axis::FORWARD;
  if (cs.m_forwardDirection == eForwardDirection::Behind)
  {
    forward = -Platform::Axis::FORWARD;
  }
  else if (cs.m_forwardDirection == eForwardDirection::Car)
  {
    forward = carForward;
  }
  forward = RaceMath::Lerp(forward, carForward, cs.m_lerpWithCarDirectionFactor);
  forward.y = 0.0F;
  const Platform::Vector3 up = cs.m_upDirection == eUpDirection::CarUp ? target->up() : Platform::Axis::UP;
  _position = p - forward * cs.m_backwardDistance + up * cs.m_upDistance;
  _lookAt = p + forward * cs.m_lookAheadDistance;
  return true;
}

void CarCamera::PlaceOnTarget(float _smooth)
{
  if (m_reachedPos)
  {
    return;
  }
  Platform::Vector3 desired{0.0F};
  Platform::Vector3 lookAt{0.0F};
  if (!DesiredPlacement(desired, lookAt))
  {
    return;
  }
  MoveAndLook(desired, lookAt, _smooth);
  if (m_currentSettings.m_lookStyle == eLookStyle::FollowAndStop)
  {
    const Platform::Vector3 offset = transform().position() - desired;
    if (glm::dot(offset, offset) <= REACHED_SQUARED_DISTANCE)
    {
      m_reachedPos = true;
    }
  }
}

void CarCamera::PlaceFixed(float _smooth)
{
  Platform::Vector3 desired{0.0F};
  Platform::Vector3 lookAt{0.0F};
  DesiredPlacement(desired, lookAt);
  MoveAndLook(desired, lookAt, _smooth);
}

void CarCamera::MoveAndLook(const Platform::Vector3& _desired, const Platform::Vector3& _lookAt, float _smooth)
{
  transform().SetPosition(RaceMath::SmoothDamp(transform().position(), _desired, CameraVelocity, _smooth,
                                               SingletonTimeManager::FixedDeltaTime()));
  transform().LookAt(_lookAt, Platform::Axis::UP);
  EaseFieldOfView(_smooth);
}

void CarCamera::EaseFieldOfView(float _smooth)
{
  Platform::Camera* camera = m_camera.Get();
  if (camera == nullptr || camera->fieldOfView == m_currentSettings.m_fieldOfView)
  {
    return;
  }
  camera->fieldOfView = RaceMath::Lerp(m_currentSettings.m_fieldOfView, camera->fieldOfView, _smooth);
}
}  // namespace Morvel
