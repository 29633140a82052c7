#pragma once
// RaceCameraPlacements: the five placements of the race camera as the level scenes edit
// them, framed for a portrait screen: the car seen from behind and above with the road
// ahead, the view from the cannon's seat down the road, and the winner on the podium.

namespace Morvel
{
class CarCamera;

class RaceCameraPlacements
{
 public:
  static void Configure(CarCamera& _camera);
};
}  // namespace Morvel
