// The player's car in a running race of level 1, steered through the real input layer:
// SDL key and mouse events go into the InputSystem as the window queues a player's, the
// race screen's joystick hears the mouse as a finger, and the player's driver reads both.
// The car never yaws when it steers: it slides across the road along the world's X axis.

#include <optional>

#include <gtest/gtest.h>

#include "game/content/RaceSimulation.h"
#include "platform/runtime/InputSystem.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/UISystem.h"
#include "race/SingletonGameManager.h"
#include "race/cars/PlayerCarSphere.h"
#include "race/drivers/CarInput3D_User.h"
#include "race/drivers/UI_MobileControlsCar3D.h"
#include "support/RaceFixture.h"

namespace
{
using namespace Morvel;

constexpr int HELD_FRAMES = 45;  // 0.75 s at 60 frames a second

SDL_Event Key(bool _down, SDL_Scancode _code)
{
  SDL_Event event{};
  event.type = _down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = _code;
  return event;
}

SDL_Event Mouse(Uint32 _type, int _x, int _y)
{
  SDL_Event event{};
  event.type = _type;
  if (_type == SDL_MOUSEMOTION)
  {
    event.motion.x = _x;
    event.motion.y = _y;
  }
  else
  {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = _x;
    event.button.y = _y;
  }
  return event;
}

struct SteeringCase
{
  const char* name;
  std::optional<SDL_Scancode> key;  // held from the first frame
  bool touch = false;               // then a finger put on the joystick area
  int dragX = 0;                    // then moved this far sideways, in pixels
  int slideSign = 0;                // +1 towards +X, -1 towards -X, 0 no slide
};

void PrintTo(const SteeringCase& _case, std::ostream* _out) { *_out << _case.name; }

class PlayerSteering : public TestSupport::RaceFixtureOf<testing::TestWithParam<SteeringCase>>
{
 protected:
  PlayerSteering()
  {
    input = &engine->AddSystem(std::make_unique<Platform::InputSystem>());
    Platform::UISystem::Of(*engine);  // after the input: it reads the same frame's pointers
    RaceSimulation::Options options{1, 7};
    options.Autopilot = false;  // the player's own driver, reading keys and the joystick
    Boot(options);
  }

  void Frame(std::initializer_list<SDL_Event> _events = {})
  {
    for (const SDL_Event& event : _events)
    {
      input->QueueEvent(event);
    }
    simulation->Frame();
  }
  PlayerCarSphere& Car() const { return *dynamic_cast<PlayerCarSphere*>(race->GetPlayer()->GetPlayerCar()); }

  Platform::InputSystem* input = nullptr;
};

TEST_P(PlayerSteering, AHeldKeySlidesTheCarSidewaysAndWinsOverTheJoystick)
{
  const SteeringCase& c = GetParam();
  UntilPlaying();
  PlayerCarSphere& car = Car();
  auto* driver = dynamic_cast<CarInput3D_User*>(car.GetCarInput3D());
  ASSERT_NE(driver, nullptr);
  ASSERT_NE(driver->MobileController(), nullptr);

  const Platform::Vector3 start = car.GetPosition();
  // The joystick takes the lower two thirds of the screen; SDL counts y from the top.
  const int fingerX = Platform::Screen::width() / 2;
  const int fingerY = Platform::Screen::height() * 4 / 5;
  if (c.key)
  {
    Frame({Key(true, *c.key)});
  }
  if (c.touch)
  {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, fingerX, fingerY)});
    Frame({Mouse(SDL_MOUSEMOTION, fingerX + c.dragX, fingerY)});
    ASSERT_TRUE(driver->MobileController()->IsPressed());
  }
  const float joystick = driver->MobileController()->GetMovementHorizontal();
  if (c.dragX == 0)
  {
    EXPECT_FLOAT_EQ(joystick, 0.0F) << "the joystick is idle";
  }
  else
  {
    EXPECT_GT(joystick * static_cast<float>(c.dragX), 0.0F) << "the joystick leans the way it was dragged";
  }
  for (int i = 0; i < HELD_FRAMES; ++i)
  {
    Frame();
  }

  const Platform::Vector3 moved = car.GetPosition() - start;
  if (c.slideSign == 0)
  {
    EXPECT_NEAR(moved.x, 0.0F, 0.05F);
  }
  else
  {
    EXPECT_GT(moved.x * static_cast<float>(c.slideSign), 0.5F) << "slid " << moved.x;
    EXPECT_GT(driver->GetMovementHorizontal() * static_cast<float>(c.slideSign), 0.0F);
  }
  if (c.key)
  {
    EXPECT_FLOAT_EQ(driver->GetMovementHorizontal(), static_cast<float>(c.slideSign)) << "the key's axis, in full";
  }
  // Steering never turns the drive: the forward push stays along the road.
  EXPECT_NEAR(car.m_carModelOrientationUp->forward().x, 0.0F, 1e-3F);
  if (c.touch)
  {
    EXPECT_GT(moved.z, 1.0F) << "the finger on the joystick works the throttle";
  }
  else
  {
    EXPECT_NEAR(moved.z, 0.0F, 0.1F) << "a steering key alone does not drive forward";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerSteering,
                         ::testing::Values(SteeringCase{"NothingHeld", std::nullopt, false, 0, 0},
                                           SteeringCase{"RightArrow", SDL_SCANCODE_RIGHT, false, 0, 1},
                                           SteeringCase{"LeftArrow", SDL_SCANCODE_LEFT, false, 0, -1},
                                           SteeringCase{"D", SDL_SCANCODE_D, false, 0, 1},
                                           SteeringCase{"RightArrowOverAnIdleJoystick", SDL_SCANCODE_RIGHT, true, 0, 1},
                                           SteeringCase{"LeftArrowOverAJoystickPushedRight", SDL_SCANCODE_LEFT, true,
                                                        120, -1},
                                           SteeringCase{"JoystickAloneSteers", std::nullopt, true, -120, -1}),
                         [](const ::testing::TestParamInfo<SteeringCase>& _info)
                         { return std::string(_info.param.name); });
}  // namespace
