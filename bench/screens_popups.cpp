// What a screen costs: showing and hiding a clone popup of ten kit pieces through the
// popup manager (a fresh copy built from its template, shown, hidden, destroyed), once
// without animation and once sliding in and out, against building the same ten pieces by
// hand under the canvas and destroying them, over the same number of frames. All in one
// run, interleaved, so the ratios hold whatever the machine.
//
// Then a whole asynchronous single-mode load of a level scene through the scene loader,
// as the flow asks for one: frames until the callback, and milliseconds, against loading
// the same level at once.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "core/GlobalEvents.h"
#include "core/SingletonConsoleLogger.h"
#include "data/MemoryFileSystem.h"
#include "flow/PopupTemplates.h"
#include "flow/SingletonPopupManager.h"
#include "flow/SingletonSceneLoader.h"
#include "flow/UI_PopupBasic.h"
#include "game/scenes/SceneTable.h"
#include "platform/runtime/DataReader.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/kit/ScreenLayout.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;
constexpr float FRAME = 1.0F / 60.0F;

// Ten pieces: a panel with a title, a text, two toggles, a bar, a counter, three buttons.
const char* const SCREEN = R"({
  "popup": {"show": "SHOW", "hide": "HIDE"},
  "layout": {"type": "panel", "size": [960, 1500], "children": [{"type": "column", "anchor": "stretch",
    "padding": "Padding", "children": [
      {"type": "label", "name": "Title", "text": "Settings", "font": "Title"},
      {"type": "label", "name": "Text", "text": "A few words about the settings below, on two lines or so."},
      {"type": "toggle", "name": "Vibration", "text": "Vibration", "on": true},
      {"type": "toggle", "name": "Effects", "text": "Effects"},
      {"type": "bar", "name": "Progress", "fraction": 0.5, "label": "percent"},
      {"type": "counter", "name": "Coins", "value": 12500},
      {"type": "button", "name": "Play", "text": "PLAY"},
      {"type": "button", "name": "Privacy", "text": "Privacy", "style": "Secondary"},
      {"type": "button", "name": "Back", "text": "Back", "style": "Secondary"}]}]}})";

Json ScreenJson(const char* _show, const char* _hide)
{
  std::string text = SCREEN;
  text.replace(text.find("SHOW"), 4, _show);
  text.replace(text.find("HIDE"), 4, _hide);
  return Json::parse(text);
}

const Platform::Prefab& RegisterScreen(const char* _path, const char* _show, const char* _hide)
{
  std::vector<std::string> faults;
  auto screen = std::make_shared<const PopupScreen>(
      *PopupScreen::FromJson(ScreenJson(_show, _hide), Platform::UITheme::Current(), faults));
  const PopupTemplates::AddPopup add = [](Platform::GameObject& _root) -> Popup&
  { return *_root.AddComponent<UI_PopupBasic>(); };
  return Platform::Resources::RegisterPrefab(
      _path, [screen, add](Platform::GameObject& _root) { PopupTemplates::Build(_root, *screen, add); });
}

double BestMilliseconds(const std::function<void()>& _body, int _rounds)
{
  double best = 1e30;
  for (int round = 0; round < _rounds; ++round)
  {
    const auto start = std::chrono::steady_clock::now();
    _body();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// A popup's whole life: shown, on screen until Shown, hidden, gone. The frames it took.
int PopupCycle(Platform::Engine& _engine, SingletonPopupManager& _manager, Popup& _template)
{
  Popup* shown = _manager.Show(&_template, false);
  int frames = 0;
  while (shown->GetStatus() != Popup::eStatus::Shown)
  {
    _engine.StepFrame(FRAME);
    ++frames;
  }
  Platform::Ref<Popup> alive(shown);
  shown->Hide();
  while (alive)
  {
    _engine.StepFrame(FRAME);
    ++frames;
  }
  return frames;
}

struct ScreenRig
{
  Platform::Engine engine;
  SingletonPopupManager* manager = nullptr;
  Platform::Canvas* canvas = nullptr;
  Popup* still = nullptr;
  Popup* sliding = nullptr;
  Platform::LayoutNode layout;

  ScreenRig()
  {
    Platform::UISystem::Of(engine).SetScreenSize({540, 960});
    Platform::Scene& scene = engine.Scenes().CreateScene("UI");
    Platform::GameObject& managerObject = scene.CreateGameObject("PopupManager");
    managerObject.SetActive(false);
    manager = managerObject.AddComponent<SingletonPopupManager>();
    Platform::GameObject* canvasObject = Platform::GameObject::Create("GameCanvas", &managerObject.transform());
    canvasObject->AddComponent<Platform::RectTransform>();
    canvas = canvasObject->AddComponent<Platform::Canvas>();
    manager->m_gameCanvas = &canvas->rectTransform();
    still = manager->AddDefinition(ePopup::Store, RegisterScreen("bench/still", "NONE", "NONE"));
    sliding = manager->AddDefinition(ePopup::Progress,
                                     RegisterScreen("bench/sliding", "SlideInFromBottom", "SlideOutToBottom"));
    managerObject.SetActive(true);
    engine.StepFrame(FRAME);
    Platform::DataReader reader;
    reader.Read(ScreenJson("NONE", "NONE")["layout"], [&](Platform::DataNode& _root)
                { layout = Platform::ScreenLayout::Read(_root, Platform::UITheme::Current()); });
  }

  // The same ten pieces built straight under the canvas, on screen for _frames frames.
  void ByHand(int _frames)
  {
    Platform::RectTransform& built = Platform::ScreenLayout::Build(layout, canvas->rectTransform());
    engine.StepFrame(FRAME);
    Platform::Object::Destroy(&built.gameObject());
    for (int frame = 1; frame < _frames; ++frame)
    {
      engine.StepFrame(FRAME);
    }
  }
};

void ScreensBench()
{
  Platform::UITheme::SetCurrent(Platform::UITheme::Defaults());
  {
    ScreenRig rig;
    int stillFrames = 0;
    int slidingFrames = 0;
    double popupStill = 0.0;
    double popupSliding = 0.0;
    double handStill = 0.0;
    double handSliding = 0.0;
    constexpr int PASSES = 5;
    for (int pass = 0; pass < PASSES; ++pass)
    {
      popupStill += BestMilliseconds([&] { stillFrames = PopupCycle(rig.engine, *rig.manager, *rig.still); }, 5);
      handStill += BestMilliseconds([&] { rig.ByHand(stillFrames); }, 5);
      popupSliding += BestMilliseconds([&] { slidingFrames = PopupCycle(rig.engine, *rig.manager, *rig.sliding); }, 3);
      handSliding += BestMilliseconds([&] { rig.ByHand(slidingFrames); }, 3);
    }
    std::printf("clone popup of ten pieces, no animation: %.3f ms for its %d frames; by hand %.3f ms; ratio %.2f\n",
                popupStill / PASSES, stillFrames, handStill / PASSES, popupStill / handStill);
    std::printf(
        "clone popup of ten pieces, sliding in and out: %.3f ms for its %d frames; by hand %.3f ms; "
        "ratio %.2f\n",
        popupSliding / PASSES, slidingFrames, handSliding / PASSES, popupSliding / handSliding);
    rig.engine.Quit();
  }
  Platform::UITheme::SetCurrent(std::nullopt);
}

// A game booted through its boot scene with the start-up level in, as a player finds it.
std::unique_ptr<Platform::Engine> BootedGame(MemoryFileSystem& _save)
{
  GlobalEvents::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  auto engine = std::make_unique<Platform::Engine>();
  SceneTable::RegisterAll(engine->Scenes(), {.SaveFileSystem = &_save});
  engine->Scenes().LoadScene("Bootstrap");
  engine->StepFrame(FRAME);
  SingletonConsoleLogger::Get(false)->SetEnabled(false);
  engine->StepFrames(40, FRAME);  // the start-up level is in
  return engine;
}

void Shutdown(std::unique_ptr<Platform::Engine>& _engine)
{
  _engine->Quit();
  _engine.reset();
  GlobalEvents::ResetForTests();
}

double Since(std::chrono::steady_clock::time_point _start)
{
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _start).count();
}

// The flow's way (asynchronous, single mode, made active, waited for through the callback)
// against the same level loaded at once and then stepped as many frames, and against those
// frames alone in the level already there: what the asynchronous route itself adds.
void SceneLoadBench()
{
  static MemoryFileSystem save;  // outlives every save owner
  double asyncMs = 0.0;
  double atOnceMs = 0.0;
  double framesOnlyMs = 0.0;
  int frames = 0;
  constexpr int ROUNDS = 5;
  for (int round = 0; round < ROUNDS; ++round)
  {
    std::unique_ptr<Platform::Engine> engine = BootedGame(save);
    SingletonSceneLoader& loader = *SingletonSceneLoader::Get(false);
    bool done = false;
    frames = 0;
    auto start = std::chrono::steady_clock::now();
    loader.AddScene(
        eScenes::Level02, Platform::LoadSceneMode::Single, true,
        [&](eScenes, Platform::AsyncOperation&) { done = true; }, true);
    while (!done)
    {
      engine->StepFrame(FRAME);
      ++frames;
    }
    asyncMs += Since(start);
    start = std::chrono::steady_clock::now();
    engine->StepFrames(frames, FRAME);
    framesOnlyMs += Since(start);
    Shutdown(engine);

    engine = BootedGame(save);
    start = std::chrono::steady_clock::now();
    engine->Scenes().LoadScene("Level02", Platform::LoadSceneMode::Single);
    engine->StepFrames(frames, FRAME);
    atOnceMs += Since(start);
    Shutdown(engine);
  }
  std::printf(
      "asynchronous single-mode load of Level02 through the scene loader: %d frames, %.1f ms; "
      "loaded at once and stepped as many frames: %.1f ms (ratio %.2f); those frames alone: %.1f ms\n",
      frames, asyncMs / ROUNDS, atOnceMs / ROUNDS, asyncMs / atOnceMs, framesOnlyMs / ROUNDS);
}
}  // namespace

int main()
{
  ScreensBench();
  SceneLoadBench();
  return 0;
}
