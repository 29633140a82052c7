// The small pieces screens are built with: the highlighted button of a popup, the bounce
// and jiggle of an element that should catch the eye, the loading screen's signal and
// the colour helpers.

#include <gtest/gtest.h>

#include "PopupFixture.h"
#include "core/SingletonCoroutineExecutor.h"
#include "flow/ButtonHighligtable.h"
#include "flow/HighlightAnimationController.h"
#include "flow/LoadingController.h"
#include "flow/UIHelpers.h"

namespace
{
using namespace PopupTest;
using Morvel::ButtonHighligtable;
using Morvel::HighlightAnimationController;

// The animator goes on first. On an active object the highlight component wakes as it is added,
// and it reports an error if it finds no animator then.
ButtonHighligtable* MakeHighlightable(Platform::Button& _button, bool _animator = true)
{
  if (_animator)
  {
    _button.gameObject().AddComponent<Platform::Animator>()->LoadController("anim/button_highlight");
  }
  return _button.gameObject().AddComponent<ButtonHighligtable>();
}

// Reads the animator's parameter, which changes at once, and not its state, which follows over
// frames. The button must have an Animator.
bool Highlighted(const ButtonHighligtable& _button)
{
  return _button.GetComponent<Platform::Animator>()->GetBool(ButtonHighligtable::HIGHLIGHT_PARAMETER);
}

// Moves the highlight from a to b and then takes it away. The popup remembers the current button,
// so lighting one turns the other off without a separate call.
TEST_F(PopupFixture, OneButtonOfAPopupIsHighlightedAtATimeAndAShowClearsIt)
{
  Boot({{ePopup::Store, {.name = "Garage"}}}, false);
  auto* copy = AsRecording(Manager().Show(ePopup::Store, false));
  ButtonHighligtable* a = MakeHighlightable(*copy->a);
  ButtonHighligtable* b = MakeHighlightable(*copy->b);
  // Lets the two new components run their start step before they are used.
  Frames(1);
  copy->HighlightButton(a);
  EXPECT_TRUE(Highlighted(*a));
  copy->HighlightButton(b);
  EXPECT_FALSE(Highlighted(*a));
  EXPECT_TRUE(Highlighted(*b));
  EXPECT_EQ(copy->HighlightedButton(), b);
  // Half a second for the animator to follow the parameter into its highlighted state.
  Frames(30);
  EXPECT_TRUE(b->GetComponent<Platform::Animator>()->IsInState("highlighted"));
  // Null means no button: the current highlight goes out and nothing replaces it.
  copy->HighlightButton(nullptr);
  EXPECT_FALSE(Highlighted(*b));
  EXPECT_EQ(b->Button(), copy->b.Get());
  EXPECT_EQ(LogFaults(), 0);
}

// Sets the highlight while the object is switched off. The component has not woken yet, so it must
// keep the wish and apply it when it starts.
TEST_F(PopupFixture, AHighlightSetBeforeTheButtonWakesIsAppliedWhenItStarts)
{
  Boot({}, false);
  Platform::RectTransform* rect = Platform::RectTransform::Create("Lonely", &canvas->rectTransform());
  rect->gameObject().SetActive(false);
  auto* button = rect->gameObject().AddComponent<Platform::Button>();
  ButtonHighligtable* highlight = MakeHighlightable(*button);
  highlight->SetHighlight(true);
  rect->gameObject().SetActive(true);
  Frames(1);
  EXPECT_TRUE(Highlighted(*highlight));

  Platform::RectTransform* bare = Platform::RectTransform::Create("Bare", &canvas->rectTransform());
  // This object is active, so the component wakes inside the call and the error is in the log
  // without a frame being run.
  MakeHighlightable(*bare->gameObject().AddComponent<Platform::Button>(), false);
  EXPECT_TRUE(log->Contains("[ERR]")) << "a highlight without an animator is reported when it wakes";
}

// Runs both effects with game time stopped, so a delay counted in game time would never end. A
// last part destroys an element while its delay is still running.
TEST_F(PopupFixture, AnElementAnimatesFromStartAfterItsDelayInRealSeconds)
{
  Boot({}, false);
  canvas->gameObject().AddComponent<Morvel::SingletonCoroutineExecutor>();
  struct Case
  {
    const char* what;
    HighlightAnimationController::eHighlightAnimation effect;
    float delay;
    const char* parameter;
  };
  const Case cases[] = {
      {"bounce at once", HighlightAnimationController::eHighlightAnimation::Bounce, 0.0F, "bounce"},
      {"jiggle after a second", HighlightAnimationController::eHighlightAnimation::Jiggle, 1.0F, "jiggle"}};
  Platform::Time::SetTimeScale(0.0F);  // the game paused: real seconds still pass
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    Platform::RectTransform* rect = Platform::RectTransform::Create(c.what, &canvas->rectTransform());
    // Kept off while the fields are filled in, so that the controller finds its settings in place
    // when it wakes.
    rect->gameObject().SetActive(false);
    auto* animator = rect->gameObject().AddComponent<Platform::Animator>();
    animator->LoadController("anim/highlight_animation");
    auto* effect = rect->gameObject().AddComponent<HighlightAnimationController>();
    effect->m_animationEffect = c.effect;
    effect->m_animateFromStart = true;
    effect->m_animateFromStartDelay = c.delay;
    effect->m_speed = 2.0F;
    rect->gameObject().SetActive(true);
    // Looks at both sides of the delay: for one second, nothing may move at 0.8 s and the effect
    // must be on at 1.2 s. Without a delay the parameter is already set when SetActive() returns.
    if (c.delay > 0.0F)
    {
      Seconds(c.delay - 0.2F);
      EXPECT_FALSE(animator->GetBool(c.parameter));
      Seconds(0.4F);
    }
    EXPECT_TRUE(animator->GetBool(c.parameter));
    EXPECT_FLOAT_EQ(animator->speed(), 2.0F);
    // Stops the effect and clears m_animate. Switching the object off sets the flag again, so a
    // stopped element is ready for its next appearance.
    effect->SetHighlight(false);
    EXPECT_FALSE(animator->GetBool(c.parameter));
    EXPECT_FALSE(effect->m_animate);
    rect->gameObject().SetActive(false);
    EXPECT_TRUE(effect->m_animate) << "the next switch-on animates again";
  }
  // Undoes the pause, since the rest of the test counts on normal time.
  Platform::Time::SetTimeScale(1.0F);

  // Destroyed while its delay runs: the delayed start finds nothing to animate.
  Platform::RectTransform* gone = Platform::RectTransform::Create("Gone", &canvas->rectTransform());
  gone->gameObject().SetActive(false);
  gone->gameObject().AddComponent<Platform::Animator>()->LoadController("anim/highlight_animation");
  auto* effect = gone->gameObject().AddComponent<HighlightAnimationController>();
  effect->m_animateFromStart = true;
  effect->m_animateFromStartDelay = 0.5F;
  gone->gameObject().SetActive(true);
  Platform::Object::Destroy(&gone->gameObject());
  // Runs past the delay of 0.5 s. Nothing is checked afterwards: the test passes if the delayed
  // start copes with the missing element.
  Seconds(1.0F);
}

// Uses a prefab with a LoadingController as the popup and listens to the global signal through one
// show and one hide.
TEST_F(PopupFixture, TheLoadingScreenSaysLoadingWhileItIsOnScreen)
{
  Platform::Resources::RegisterPrefab("tests/popups/loading",
                                      [](Platform::GameObject& _root)
                                      {
                                        _root.AddComponent<Platform::RectTransform>();
                                        _root.AddComponent<Platform::CanvasGroup>();
                                        _root.AddComponent<Morvel::LoadingController>();
                                      });
  Boot({}, false);
  std::vector<bool> loading;
  Morvel::GlobalEvents::OnLoading.Register(
      Morvel::SignalDelegate<bool>::FromFunction("test", [&](const bool& _on) { loading.push_back(_on); }));
  Popup* source = Manager().AddDefinition(ePopup::NONE, *Platform::Resources::LoadPrefab("tests/popups/loading"));
  Popup* copy = Manager().Show(source, false);
  // Show() alone says nothing. The signal comes with the frame in which the popup is shown.
  EXPECT_TRUE(loading.empty());
  Frames(1);
  copy->Hide();
  Frames(1);
  // One true and one false: the signal is sent once for each change and not repeated.
  EXPECT_EQ(loading, (std::vector<bool>{true, false}));
}

// Uses different values for the four parts of the colour, so that a part changed by mistake shows
// up in the comparison.
TEST(UIHelpersTest, ColourAndAlphaChangesKeepWhatTheyShouldKeep)
{
  Platform::Engine engine;
  Platform::GameObject* object = Platform::GameObject::Create("Button");
  auto* image = object->AddComponent<Platform::Image>();
  auto* button = object->AddComponent<Platform::Button>();
  image->SetColor({0.1F, 0.2F, 0.3F, 0.4F});
  Morvel::UIHelpers::SetImageAlpha(image, 0.9F);
  EXPECT_EQ(image->color(), Platform::Vector4(0.1F, 0.2F, 0.3F, 0.9F));
  // The colour brings an alpha of 0, but the separate argument wins and the result has 0.75.
  Morvel::UIHelpers::SetImageColour(image, {1.0F, 0.5F, 0.25F, 0.0F}, 0.75F);
  EXPECT_EQ(image->color(), Platform::Vector4(1.0F, 0.5F, 0.25F, 0.75F));
  // The button has no colour of its own here. The change lands in the Image on the same object and
  // leaves red, green and blue alone.
  Morvel::UIHelpers::SetButtonAlpha(button, 0.5F);
  EXPECT_EQ(image->color(), Platform::Vector4(1.0F, 0.5F, 0.25F, 0.5F));
  Morvel::UIHelpers::SetButtonAlpha(nullptr, 0.5F);  // nothing to change
  // As with the null button above, the call must return without touching anything. There is no
  // result to compare.
  Morvel::UIHelpers::SetImageColour(nullptr, {}, 1.0F);
}
}  // namespace
