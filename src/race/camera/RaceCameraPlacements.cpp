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
  // The road runs down world +Z from the start to the cannon. A portrait screen is narrow,
  // so the driving view stands high and looks well ahead to show the hazards coming; it
  // passes over the pendulums' gantries (about 5 m high).
  _camera.m_cs_preGame = Placement(9.0F, 4.5F, 8.0F, Style::Follow, Forward::Ahead, 58.0F, 0.0F);
  _camera.m_cs_gameCar = Placement(12.0F, 8.5F, 16.0F, Style::Follow, Forward::Ahead, 64.0F, 0.35F);
  // On the cannon (which faces back up the road) the camera stands behind the seat and
  // looks down the road at the oncoming cars.
  _camera.m_cs_gameCannon = Placement(10.0F, 8.0F, 40.0F, Style::Follow, Forward::Behind, 60.0F, 0.0F);
  // The podium faces back up the road: the camera stands on the road in front of the
  // winner, far enough for all three places on a narrow screen, and stays there once it
  // has arrived; high enough to look over the cannon between them.
  _camera.m_cs_ceremony = Placement(22.0F, 10.0F, 0.0F, Style::FollowAndStop, Forward::Ahead, 55.0F, 0.0F);
  _camera.m_cs_inventory = Placement(7.0F, 2.2F, 0.0F, Style::Fixed, Forward::Ahead, 40.0F, 0.0F);
}
}  // namespace Morvel
