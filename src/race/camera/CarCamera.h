#pragma once
// CarCamera: the race's perspective camera. It follows a target car with one of five
// placements (before the race, driving, on the cannon, at the podium, in the garage),
// chosen from the race and flow states and from the goal and reset events, and glides
// towards the chosen placement with a critically damped spring each physics step.
//
// A placement sits m_backwardDistance behind and m_upDistance above the car's body and
// looks m_lookAheadDistance ahead of it. "Behind" follows the placement's forward
// direction (world ahead, world behind or the car's own), turned towards the car's
// forward by m_lerpWithCarDirectionFactor. A Fixed placement ignores the car and stands
// relative to the world origin; a FollowAndStop placement stops once it is reached.
//
// The camera only reads its target: the race owns the cars.

#include <cstdint>
#include <map>

#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
class PlayerCar;
class Player;
enum class eGameState : int32_t;
enum class eFlowState : int32_t;

class CarCamera : public Platform::Component
{
 public:
  enum class eLookStyle : int32_t
  {
    Follow = 0,
    FollowAndStop = 1,
    Fixed = 2
  };

  enum class eForwardDirection : int32_t
  {
    Ahead = 0,
    Behind = 1,
    Car = 2
  };

  enum class eUpDirection : int32_t
  {
    FixedUp = 0,
    CarUp = 1
  };

  enum class eCameraSetting : int32_t
  {
    NONE = 0,
    PreGame = 1,
    GameCar = 2,
    GameCannon = 3,
    Ceremony = 4,
    Inventory = 5
  };

  struct CameraSettings
  {
    float m_backwardDistance = 0.0F;
    float m_upDistance = 0.0F;
    float m_lookAheadDistance = 0.0F;
    eLookStyle m_lookStyle = eLookStyle::Follow;
    eForwardDirection m_forwardDirection = eForwardDirection::Ahead;
    eUpDirection m_upDirection = eUpDirection::FixedUp;
    float m_fieldOfView = 60.0F;
    float m_lerpWithCarDirectionFactor = 0.0F;
  };

  // Declared for scene tools; the camera does not use it.
  struct TargetData
  {
    Platform::Vector3 InitialPos{0.0F};
    Platform::Quaternion InitialRotation{1.0F, 0.0F, 0.0F, 0.0F};
  };

  CameraSettings m_cs_inventory;
  CameraSettings m_cs_preGame;
  CameraSettings m_cs_gameCar;
  CameraSettings m_cs_gameCannon;
  CameraSettings m_cs_ceremony;
  float m_cameraRepositionSmooth = 0.5F;
  Platform::Vector3 CameraVelocity{0.0F};
  // How far a following placement rises with the hill the car is on (0: not at all, 1: by
  // the whole height the slope gains over the placement's distances). Climbing, the view
  // tilts up the hill and stands higher so the car does not hide the road over the crest;
  // descending, it stands higher so the road behind the car does not come between.
  float m_hillLift = 0.0F;
  // Smoothing time of the slope the lift follows, so that bumps do not shake the view.
  float m_hillSmooth = 0.35F;

  Platform::Camera* Camera() const { return m_camera.Get(); }
  eCameraSetting SelectedSetting() const { return m_cameraSettingsSelected; }
  const CameraSettings& CurrentSettings() const { return m_currentSettings; }
  bool ReachedPosition() const { return m_reachedPos; }
  // The target's slope the view follows (rise per metre ahead), smoothed.
  float FollowedSlope() const { return m_slope; }

  // The followed car; the camera follows its model parent (whose forward is the car's).
  void SetTarget(PlayerCar* _target);
  PlayerCar* Target() const { return m_target.Get(); }
  // Follows a bare transform instead of a car (menus, tests). None: placements that
  // follow do nothing.
  void SetTargetTransform(Platform::Transform* _target);
  Platform::Transform* TargetTransform() const;

  // Selects a placement; with _snap a Follow or Fixed placement is taken at once.
  void UpdateCameraSettings(eCameraSetting _setting, bool _snap);
  void RepositionCameraImmediate_Inventory() { UpdateCameraSettings(eCameraSetting::Inventory, true); }
  void RepositionCameraImmediate_PreGame() { UpdateCameraSettings(eCameraSetting::PreGame, true); }
  void RepositionCameraImmediate_Game() { UpdateCameraSettings(eCameraSetting::GameCar, true); }
  void RepositionCameraImmediate_Cannon() { UpdateCameraSettings(eCameraSetting::GameCannon, true); }
  void RepositionCameraImmediate_Ceremony() { UpdateCameraSettings(eCameraSetting::Ceremony, true); }

  // Where the current placement puts the camera now (the spring's goal), and the point
  // it looks at; false without a target for a placement that follows.
  bool DesiredPlacement(Platform::Vector3& _position, Platform::Vector3& _lookAt) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  void BuildLookup();
  void OnPlayerSpawned(Player* const& _player);
  void OnGameStateChange(const eGameState& _state);
  void OnPlayerReachedGoal(Player* const& _player);
  void OnPlayerResetToStart(Player* const& _player);
  void OnFlowStateChange(const eFlowState& _state);
  bool IsTarget(const Player* _player) const;
  // One placement step with smoothing time _smooth (0: at once).
  void Reposition(float _smooth);
  void PlaceOnTarget(float _smooth);
  void PlaceFixed(float _smooth);
  void MoveAndLook(const Platform::Vector3& _desired, const Platform::Vector3& _lookAt, float _smooth);
  void EaseFieldOfView(float _smooth);
  // Follows the target's slope; with _smooth 0 takes it at once.
  void FollowSlope(float _smooth);
  void LiftForHill(Platform::Vector3& _position, Platform::Vector3& _lookAt) const;

  Platform::Ref<Platform::Camera> m_camera;
  Platform::Ref<PlayerCar> m_target;
  Platform::Ref<Platform::Transform> m_targetTransform;
  eCameraSetting m_cameraSettingsSelected = eCameraSetting::PreGame;
  std::map<eCameraSetting, CameraSettings*> m_cameraSettings;
  CameraSettings m_currentSettings;
  bool m_reachedPos = false;
  float m_slope = 0.0F;
};

constexpr auto NameTable(CarCamera::eCameraSetting)
{
  using enum CarCamera::eCameraSetting;
  return Platform::EnumNameTable<CarCamera::eCameraSetting>::Of({{NONE, "NONE"},
                                                                 {PreGame, "PreGame"},
                                                                 {GameCar, "GameCar"},
                                                                 {GameCannon, "GameCannon"},
                                                                 {Ceremony, "Ceremony"},
                                                                 {Inventory, "Inventory"}});
}
inline const char* ToString(CarCamera::eCameraSetting _value) { return Platform::EnumName(_value, "Unknown"); }
}  // namespace Morvel
