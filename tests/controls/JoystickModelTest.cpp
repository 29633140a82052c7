// The square joystick's numbers: deflection per axis against the square's half size,
// one finger at a time, snapping sectors and the dynamic variant that follows the finger.

#include <gtest/gtest.h>

#include "controls/BinaryAxis.h"
#include "controls/DynamicJoystickModel.h"

namespace
{
using Morvel::AxisOptions;
using Morvel::DynamicJoystickModel;
using Morvel::JoystickGeometry;
using Morvel::JoystickPointer;
using Morvel::SquareJoystickModel;
using Platform::Vector2;

// A 200 x 200 background centred at screen (400, 300) on a canvas of scale factor 1.
constexpr Vector2 CENTRE{400.0F, 300.0F};

JoystickGeometry Square(Vector2 _centre = CENTRE, float _scale = 1.0F)
{
  return JoystickGeometry{_centre, {200.0F, 200.0F}, _scale};
}

// Press, then the same event as a drag, as the component does.
void Touch(SquareJoystickModel& _joystick, int _id, Vector2 _offset, const JoystickGeometry& _geometry)
{
  if (_joystick.Press(_id))
  {
    _joystick.SetInput(_joystick.Measure({_id, _geometry.BackgroundCentreScreen + _offset}, _geometry));
  }
}

struct DeflectionCase
{
  const char* name;
  Vector2 offset;  // finger position from the centre, screen pixels
  float scale;
  AxisOptions options;
  Vector2 expected;
};

class JoystickDeflection : public ::testing::TestWithParam<DeflectionCase>
{
};

TEST_P(JoystickDeflection, MeasuresEachAxisAgainstTheHalfSize)
{
  const DeflectionCase& c = GetParam();
  SquareJoystickModel joystick;
  joystick.SetAxisOptions(c.options);
  Touch(joystick, 1, c.offset, Square(CENTRE, c.scale));
  EXPECT_NEAR(joystick.Horizontal(), c.expected.x, 1e-5F);
  EXPECT_NEAR(joystick.Vertical(), c.expected.y, 1e-5F);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickDeflection,
    ::testing::Values(DeflectionCase{"HalfRight", {50, 0}, 1, AxisOptions::Both, {0.5F, 0}},
                      DeflectionCase{"BeyondTheEdgeIsNotClamped", {150, 0}, 1, AxisOptions::Both, {1.5F, 0}},
                      DeflectionCase{"CornerIsFullOnBoth", {100, 100}, 1, AxisOptions::Both, {1, 1}},
                      DeflectionCase{"ScaledCanvas", {100, -50}, 2, AxisOptions::Both, {0.5F, -0.25F}},
                      DeflectionCase{"HorizontalOnly", {30, 90}, 1, AxisOptions::Horizontal, {0.3F, 0}},
                      DeflectionCase{"VerticalOnly", {30, 90}, 1, AxisOptions::Vertical, {0, 0.9F}}),
    [](const ::testing::TestParamInfo<DeflectionCase>& _info) { return std::string(_info.param.name); });

TEST(JoystickFingers, SecondFingerIsIgnoredUntilTheFirstLifts)
{
  SquareJoystickModel joystick;
  const JoystickGeometry geometry = Square();
  Touch(joystick, 1, {50, 0}, geometry);
  EXPECT_FALSE(joystick.Press(2));
  EXPECT_FALSE(joystick.OwnsPointer(2));  // its drags are dropped by the component
  EXPECT_FALSE(joystick.Release(2));
  EXPECT_TRUE(joystick.IsPressed());
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.5F);

  EXPECT_TRUE(joystick.Release(1));
  EXPECT_FALSE(joystick.IsPressed());
  EXPECT_EQ(joystick.Direction(), Vector2(0.0F));
  EXPECT_EQ(joystick.HandlePosition({100, 100}), Vector2(0.0F));
  EXPECT_EQ(joystick.ActivePointerId(), 1);  // kept until the next press
  EXPECT_TRUE(joystick.Press(2));
}

TEST(JoystickFingers, HandleFollowsTheDeflectionTimesTheRange)
{
  SquareJoystickModel joystick;
  joystick.SetHandleRange(-0.5F);  // stored as its absolute value
  EXPECT_FLOAT_EQ(joystick.HandleRange(), 0.5F);
  Touch(joystick, 3, {100, -40}, Square());
  EXPECT_EQ(joystick.HandlePosition({100, 100}), Vector2(50.0F, -20.0F));
}

struct SnapCase
{
  const char* name;
  AxisOptions options;
  Vector2 input;
  Vector2 expected;
};

class JoystickSnapping : public ::testing::TestWithParam<SnapCase>
{
};

TEST_P(JoystickSnapping, SnapsToWholeDirections)
{
  const SnapCase& c = GetParam();
  SquareJoystickModel joystick;
  joystick.SetAxisOptions(c.options);
  joystick.SetSnapX(true);
  joystick.SetSnapY(true);
  joystick.SetInput(c.input);
  EXPECT_FLOAT_EQ(joystick.Horizontal(), c.expected.x);
  EXPECT_FLOAT_EQ(joystick.Vertical(), c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickSnapping,
                         ::testing::Values(SnapCase{"Diagonal45", AxisOptions::Both, {1, 1}, {1, 1}},
                                           SnapCase{"NearlyUp11Degrees", AxisOptions::Both, {0.2F, 1}, {0, 1}},
                                           SnapCase{"NearlyRight84Degrees", AxisOptions::Both, {1, 0.1F}, {1, 0}},
                                           SnapCase{"DownLeft", AxisOptions::Both, {-0.7F, -0.8F}, {-1, -1}},
                                           SnapCase{"NearlyDown", AxisOptions::Both, {0.1F, -1}, {0, -1}},
                                           SnapCase{"ZeroStaysZero", AxisOptions::Both, {0, 0}, {0, 0}},
                                           SnapCase{"OneAxisAnyValue", AxisOptions::Horizontal, {0.01F, 0}, {1, 0}},
                                           SnapCase{"OneAxisNegative", AxisOptions::Vertical, {0, -0.2F}, {0, -1}}),
                         [](const ::testing::TestParamInfo<SnapCase>& _info) { return std::string(_info.param.name); });

// The dynamic joystick on screen: its background's anchored position maps to the screen
// through the canvas scale factor.
struct DynamicRig
{
  DynamicJoystickModel joystick;
  Vector2 origin{400.0F, 300.0F};  // screen point of anchored (0, 0)

  JoystickGeometry Geometry() const { return Square(origin + joystick.BackgroundPosition()); }
  void Down(int _id, Vector2 _screen)
  {
    if (!joystick.Press(_id))
    {
      return;
    }
    joystick.PlaceUnderFinger(_screen - origin);
    Drag(_id, _screen);
  }
  void Drag(int _id, Vector2 _screen)
  {
    if (!joystick.OwnsPointer(_id))
    {
      return;
    }
    const JoystickGeometry geometry = Geometry();
    const Vector2 input = joystick.Measure({_id, _screen}, geometry);
    joystick.FollowFinger(input, SquareJoystickModel::Radius(geometry));
    joystick.SetInput(input);
  }
};

TEST(DynamicJoystick, IsDraggedAlongPastTheEdge)
{
  DynamicRig rig;
  rig.Down(1, {400, 300});
  EXPECT_EQ(rig.joystick.Direction(), Vector2(0.0F));
  rig.Drag(1, {550, 300});
  EXPECT_FLOAT_EQ(rig.joystick.Horizontal(), 1.5F);  // the drag that moves it is not reduced
  EXPECT_NEAR(rig.joystick.BackgroundPosition().x, 50.0F, 1e-4F);
  rig.Drag(1, {550, 300});
  EXPECT_NEAR(rig.joystick.Horizontal(), 1.0F, 1e-5F);
  EXPECT_NEAR(rig.joystick.BackgroundPosition().x, 50.0F, 1e-4F);  // at the threshold: no further shift
}

TEST(DynamicJoystick, ShiftIsWeightedByTheDirection)
{
  // (2, 2) at threshold 1 with radius 100: each axis overshoots by 1, weighted by 1/sqrt(2).
  const Vector2 shift = DynamicJoystickModel::BackgroundShift({2, -2}, {100, 100}, 1.0F);
  EXPECT_NEAR(shift.x, 100.0F * std::sqrt(0.5F), 1e-3F);
  EXPECT_NEAR(shift.y, -100.0F * std::sqrt(0.5F), 1e-3F);
  EXPECT_EQ(DynamicJoystickModel::BackgroundShift({0.9F, 1.0F}, {100, 100}, 1.0F), Vector2(0.0F));
}

TEST(DynamicJoystick, MemoryResumesThePreviousDeflection)
{
  DynamicRig rig;
  rig.joystick.SetMemory(true);
  rig.Down(1, {400, 300});
  rig.Drag(1, {460, 300});
  EXPECT_NEAR(rig.joystick.Horizontal(), 0.6F, 1e-5F);
  EXPECT_TRUE(rig.joystick.Release(1));
  EXPECT_FLOAT_EQ(rig.joystick.Horizontal(), 0.0F);

  // A new touch elsewhere reports the deflection held at the release.
  rig.Down(2, {200, 500});
  EXPECT_NEAR(rig.joystick.Horizontal(), 0.6F, 1e-5F);
  EXPECT_NEAR(rig.joystick.Vertical(), 0.0F, 1e-5F);

  // Without memory the new touch starts from the centre, and switching clears the past.
  rig.joystick.Release(2);
  rig.joystick.SetMemory(false);
  EXPECT_EQ(rig.joystick.LastInput(), Vector2(0.0F));
  rig.Down(3, {100, 100});
  EXPECT_EQ(rig.joystick.Direction(), Vector2(0.0F));
}

TEST(BinaryAxis, ReportsAllOrNothingAroundTheDeadZone)
{
  struct Case
  {
    float value;
    float expected;
  };
  for (const Case c : {Case{0.05F, 0}, Case{0.1F, 0}, Case{0.11F, 1}, Case{0.2F, 1}, Case{-0.1F, 0}, Case{-0.5F, -1}})
  {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(Morvel::BinaryAxis::Apply(c.value, 0.1F), c.expected);
  }
}
}  // namespace
