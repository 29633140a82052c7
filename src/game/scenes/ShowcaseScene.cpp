/*
 * Fills an empty scene in code: Build sets the ambient light, sky and fog first, then creates the
 * camera, sun, ground, boxes, name label and spark emitter, and last the screen. AddBox hands back
 * its renderer and Build keeps the particle system pointer, because AddScreen wires the button and
 * the toggle to those two objects. The callbacks hold plain references to them, so both must live
 * as long as the screen can be pressed.
 */
#include "game/scenes/ShowcaseScene.h"

#include "game/content/MusicCue.h"
#include "game/content/RaceSoundClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextLabel.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Morvel
{
namespace
{
using Platform::Vector3;
using Platform::Vector4;

// The shadow is a second object at the same position rather than a child, so moving the box later
// would leave its shadow behind. The renderer is returned so that a caller can recolour the box.
Platform::MeshRenderer& AddBox(Platform::Scene& _scene, const char* _name, const Vector3& _position,
                               const Vector3& _size, const Vector4& _color)
{
  Platform::GameObject& box = _scene.CreateGameObject(_name);
  box.transform().SetPosition(_position);
  box.transform().SetEulerAngles({0.0F, 25.0F, 0.0F});
  auto* renderer = box.AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(Platform::MeshBuilder::Box(_size));
  renderer->SetSharedMaterial(Platform::Material::Create(_name, _color));
  Platform::GameObject& shadow = _scene.CreateGameObject(std::string(_name) + " Shadow");
  shadow.transform().SetPosition(_position);
  auto* blob = shadow.AddComponent<Platform::BlobShadow>();
  // Sized from the wider horizontal side and blind to height: the blue box of 1.5 x 2.5 x 1.5 gets
  // 1.5 * 1.8 = 2.7.
  blob->size = std::max(_size.x, _size.z) * 1.8F;
  return *renderer;
}
// _at is measured from the middle of the parent's bottom edge, for nested panels too.
Platform::RectTransform* AddPanel(Platform::RectTransform& _parent, const char* _name, const Platform::Vector2& _at,
                                  const Platform::Vector2& _size, const Vector4& _color)
{
  Platform::RectTransform* rect = Platform::RectTransform::Create(_name, &_parent);
  rect->SetAnchors({0.5F, 0.0F}, {0.5F, 0.0F});  // from the bottom edge
  rect->SetSizeDelta(_size);
  rect->SetAnchoredPosition(_at);
  rect->gameObject().AddComponent<Platform::Image>()->SetColor(_color);
  return rect;
}

void AddLabel(Platform::RectTransform& _parent, const char* _text)
{
  Platform::RectTransform* rect = Platform::RectTransform::Create("Label", &_parent);
  // Anchors on opposite corners with a zero size delta make the label exactly as large as its
  // parent, whatever size that has.
  rect->SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
  rect->SetSizeDelta({0.0F, 0.0F});
  auto* text = rect->gameObject().AddComponent<Platform::Text>();
  text->SetText(_text);
  text->SetFontSize(64.0F);
  // The text covers the whole button, so it must not take the pointer hits meant for the button
  // under it.
  text->SetRaycastTarget(false);
}

// A small screen over the scene: a toggle that switches the sparks on and off and a
// button that gives the yellow box the next colour of a short list.
void AddScreen(Platform::Scene& _scene, Platform::ParticleSystem& _sparks, Platform::MeshRenderer& _box)
{
  Platform::GameObject& root = _scene.CreateGameObject("Screen");
  Platform::RectTransform& canvas = root.AddComponent<Platform::Canvas>()->rectTransform();

  Platform::RectTransform* box = AddPanel(canvas, "Sparks Toggle", {-260.0F, 200.0F}, {140.0F, 140.0F}, Vector4(0.95F));
  // 70 is half of the toggle's height of 140, which lifts the check from the bottom edge to the
  // middle.
  Platform::RectTransform* check = AddPanel(*box, "Check", {0.0F, 70.0F}, {90.0F, 90.0F}, {0.2F, 0.7F, 0.3F, 1.0F});
  check->GetComponent<Platform::Image>()->SetRaycastTarget(false);
  auto* toggle = box->gameObject().AddComponent<Platform::Toggle>();
  toggle->SetGraphic(check->GetComponent<Platform::Image>());
  // Sets the starting state without running listeners, so building the screen does not itself call
  // Play on the sparks.
  toggle->SetIsOnWithoutNotify(true);
  toggle->onValueChanged.AddListener([&_sparks](bool _on) { _on ? _sparks.Play() : _sparks.Stop(); });

  Platform::RectTransform* button =
      AddPanel(canvas, "Colour Button", {120.0F, 200.0F}, {480.0F, 140.0F}, {0.95F, 0.55F, 0.1F, 1.0F});
  AddLabel(*button, "Colour");
  auto* press = button->gameObject().AddComponent<Platform::Button>();
  press->onClick.AddListener(
      [&_box, next = 0]() mutable
      {
        static const Vector4 COLOURS[] = {{0.95F, 0.8F, 0.15F, 1.0F},
                                          {0.6F, 0.2F, 0.8F, 1.0F},
                                          {0.1F, 0.75F, 0.7F, 1.0F},
                                          {0.95F, 0.95F, 0.95F, 1.0F}};
        next = (next + 1) % static_cast<int>(std::size(COLOURS));
        // This changes the material itself, so anything else drawn with the same material would
        // change colour as well.
        _box.sharedMaterial()->SetColor(COLOURS[next]);
      });
}
}  // namespace

void ShowcaseScene::Build(Platform::Scene& _scene)
{
  Platform::RenderSettings::SetAmbientLight({0.45F, 0.47F, 0.55F, 1.0F});
  // The last two sky colours equal the fog colour below, so distant ground fades into the sky
  // without a visible edge. Change them together.
  Platform::RenderSettings::SetSkybox(Platform::Material::SkyGradient(
      "Sky", {0.18F, 0.42F, 0.85F, 1.0F}, {0.75F, 0.85F, 0.95F, 1.0F}, {0.75F, 0.85F, 0.95F, 1.0F}));
  Platform::RenderSettingsState& settings = Platform::RenderSettings::State();
  settings.fog = true;
  settings.fogColor = {0.75F, 0.85F, 0.95F, 1.0F};
  settings.fogStartDistance = 25.0F;
  settings.fogEndDistance = 90.0F;

  Platform::GameObject& camera = _scene.CreateGameObject("Main Camera");
  camera.SetTag(Platform::Camera::MAIN_CAMERA_TAG);
  camera.transform().SetPosition({0.0F, 6.0F, -12.0F});
  camera.transform().LookAt({0.0F, 1.0F, 2.0F});
  camera.AddComponent<Platform::Camera>()->fieldOfView = 60.0F;
  camera.AddComponent<Platform::AudioListener>();
  camera.AddComponent<MusicCue>()->m_clip = std::string(RaceSoundClips::MUSIC_MENU);

  Platform::GameObject& sun = _scene.CreateGameObject("Sun");
  sun.transform().SetEulerAngles({50.0F, -30.0F, 0.0F});
  sun.AddComponent<Platform::Light>()->intensity = 0.9F;

  Platform::GameObject& ground = _scene.CreateGameObject("Ground");
  auto* groundRenderer = ground.AddComponent<Platform::MeshRenderer>();
  groundRenderer->SetMesh(Platform::MeshBuilder::Plane(600.0F, 600.0F, 4));
  groundRenderer->SetSharedMaterial(Platform::Material::Create("Ground", {0.42F, 0.62F, 0.36F, 1.0F}));

  // Each box's y is half its height (1.0 for 2.0, 0.75 for 1.5, 1.25 for 2.5), which stands a mesh
  // centred on its origin on ground at height 0.
  AddBox(_scene, "Red Box", {-3.0F, 1.0F, 2.0F}, Vector3(2.0F), {0.85F, 0.15F, 0.12F, 1.0F});
  Platform::MeshRenderer& yellow =
      AddBox(_scene, "Yellow Box", {0.5F, 0.75F, 4.0F}, Vector3(1.5F), {0.95F, 0.8F, 0.15F, 1.0F});
  AddBox(_scene, "Blue Box", {3.5F, 1.25F, 1.0F}, {1.5F, 2.5F, 1.5F}, {0.15F, 0.35F, 0.9F, 1.0F});

  Platform::GameObject& label = _scene.CreateGameObject("Label");
  label.transform().SetPosition({0.5F, 3.2F, 4.0F});
  auto* text = label.AddComponent<Platform::TextLabel>();
  text->text = "Cannonhill";
  text->characterSize = 1.0F;

  Platform::GameObject& sparks = _scene.CreateGameObject("Sparks");
  // Shares x and z with the yellow box and starts just above its top, at 0.75 + 0.75 = 1.5. The
  // pitch of -90 degrees aims the emitter upwards.
  sparks.transform().SetPosition({0.5F, 1.6F, 4.0F});
  sparks.transform().SetEulerAngles({-90.0F, 0.0F, 0.0F});
  auto* fountain = sparks.AddComponent<Platform::ParticleSystem>();
  fountain->main().startLifetime = Platform::MinMaxCurve::Between(0.8F, 1.4F);
  fountain->main().startSpeed = Platform::MinMaxCurve::Between(3.0F, 5.0F);
  fountain->main().startSize = Platform::MinMaxCurve::Of(0.25F);
  fountain->main().startColor = {1.0F, 0.7F, 0.2F, 1.0F};
  fountain->main().gravityModifier = 0.6F;
  // With lifetimes of 0.8 to 1.4 seconds, 40 sparks a second keep roughly 32 to 56 alive at once.
  fountain->emission().rateOverTime = 40.0F;

  AddScreen(_scene, *fountain, yellow);
}
}  // namespace Morvel
