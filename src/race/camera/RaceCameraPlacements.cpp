#include "race/camera/RaceCameraPlacements.h"

#include "race/camera/CarCamera.h"

namespace Morvel
{
namespace
{
CarCamera::CameraSettings Placement(float _back, float _up, float _lookAhead, CarCamera::eLookStyle _style,
                                    CarCamera::eForwardDirection _forward, float _fieldOfView, float _carFactor)
{
  CarCamera::CameraSettings settings;
  settings.m_backwardDistance = _back;
  settings.m_upDistance = _up;
  settings.m_lookAheadDistance = _lookAhead;
  settings.m_lookStyle = _style;
  settings.m_forwardDirection = _forward;
  settings.m_upDirection = CarCamera::eUpDirection::FixedUp;
  settings.m_fieldOfView = _fieldOfView;
  settings.m_lerpWithCarDirectionFactor = _carFactor;
  return settings;
}
}  // namespace

void RaceCameraPlacements::Configure(CarCamera& _camera)
{
  using Style = CarCamera::eLookStyle;
  using Forward = CarCamera::eForwardDirection;
  // The camera trails its placement by about its speed times the smoothing time: short, so
  // that at full speed (some 40 m/s) it stays within 3 m of it instead of 20.
  _camera.m_cameraRepositionSmooth = 0.08F;
  // Most of the rise a hill gains: the road over the crest and behind the car stays in view.
  _camera.m_hillLift = 0.8F;
  // The road runs down world +Z from the start to the cannon. The driving view keeps the
  // player's car in the lower third of the screen and about a fifth of its height (some
  // 8 m off at speed), high enough over it that the cars behind do not come between, and
  // looks well ahead to show the hazards coming. Before the start it stands further back
  // and higher, over the grid, so that the rivals on either side are in view.
  _camera.m_cs_preGame = Placement(11.0F, 6.0F, 7.0F, Style::Follow, Forward::Ahead, 60.0F, 0.0F);
  _camera.m_cs_gameCar = Placement(6.0F, 4.6F, 15.0F, Style::Follow, Forward::Ahead, 62.0F, 0.35F);
  // On the cannon (which faces back up the road) the camera stands behind the seat and
  // looks down the road at the oncoming cars, high enough to see over the gantries near
  // the goal and far enough to show where the balls land (the aim mark).
  _camera.m_cs_gameCannon = Placement(9.0F, 10.5F, 48.0F, Style::Follow, Forward::Behind, 58.0F, 0.0F);
  // The podium faces back up the road: the camera stands on the road in front of the
  // winner, far enough for all three places on a narrow screen, and stays there once it
  // has arrived; high enough to look over the cannon between them.
  _camera.m_cs_ceremony = Placement(22.0F, 10.0F, 0.0F, Style::FollowAndStop, Forward::Ahead, 55.0F, 0.0F);
  _camera.m_cs_inventory = Placement(7.0F, 2.2F, 0.0F, Style::Fixed, Forward::Ahead, 40.0F, 0.0F);
}
}  // namespace Morvel
