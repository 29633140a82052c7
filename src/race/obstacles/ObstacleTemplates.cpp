/*
 * Builds an obstacle's object tree from its definition. Build places a root and hands it to the
 * builder for its kind, which hangs the still parts and one kinematic moving part below it, then
 * adds the component that drives the motion and copies its numbers across. The root itself never
 * moves with the hazard, so the motion stays relative to where the level put it.
 */
#include "race/obstacles/ObstacleTemplates.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "race/obstacles/Pendulum.h"
#include "race/obstacles/Pole.h"
#include "race/obstacles/Spinner3D.h"

namespace Morvel
{
using Platform::GameObject;
using Platform::Vector3;
using Platform::Vector4;

namespace
{
const Vector4 STEEL{0.55F, 0.58F, 0.62F, 1.0F};

// Creates a child that copies the parent's layer and tag at this moment, so the parent must have
// its own set before any part is added.
GameObject* Part(GameObject& _parent, const std::string& _name, const Vector3& _localPosition)
{
  GameObject* part = GameObject::Create(_name, &_parent.transform());
  part->transform().SetLocalPosition(_localPosition);
  part->SetLayer(_parent.GetLayer());
  part->SetTag(_parent.GetTag());
  return part;
}

// Gives an object a mesh and a material but no collider; parts that get only this are not solid by
// themselves.
void Look(GameObject& _object, std::shared_ptr<Platform::Mesh> _mesh, const Vector4& _color)
{
  auto* renderer = _object.AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(std::move(_mesh));
  renderer->SetSharedMaterial(Platform::Material::Create(_object.GetName(), _color));
}

// A solid box part with its look.
GameObject* SolidBox(GameObject& _parent, const std::string& _name, const Vector3& _at, const Vector3& _size,
                     const Vector4& _color)
{
  GameObject* part = Part(_parent, _name, _at);
  // Collider and mesh take the same size, so what a car hits matches what is seen.
  part->AddComponent<Platform::BoxCollider>()->SetSize(_size);
  Look(*part, Platform::MeshBuilder::Box(_size), _color);
  return part;
}

// Gravity is off and the body is kinematic, so the obstacle's own component decides the motion,
// not forces.
void MakeKinematic(GameObject& _object)
{
  auto* body = _object.AddComponent<Platform::RigidBody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
}
}  // namespace

GameObject* ObstacleTemplates::Build(const ObstacleDefinition& _definition, const Vector3& _position,
                                     const Platform::Quaternion& _rotation, Platform::Transform* _parent)
{
  GameObject* root = GameObject::Create(_definition.Name, _parent);
  root->transform().SetPositionAndRotation(_position, _rotation);
  switch (_definition.Kind)
  {
    case eObstacleKind::Pendulum:
      return BuildPendulum(_definition, *root);
    case eObstacleKind::Pole:
      return BuildPole(_definition, *root);
    case eObstacleKind::Spinner:
      return BuildSpinner(_definition, *root);
  }
  // Reached only by a Kind outside the enum's values: the caller then gets a bare, placed root,
  // not null.
  return root;
}

GameObject* ObstacleTemplates::BuildPendulum(const ObstacleDefinition& _definition, GameObject& _root)
{
  // The gantry: two posts beside the road and a beam across, on the boundaries' side of
  // things (static, not tagged as an obstacle: cars simply bump into the posts).
  const float pivotHeight = _definition.ArmLength + _definition.HeadSize * 0.5F + 0.6F;
  // With the defaults the pivot stands 3.4 + 0.95 + 0.6 = 4.95 up, which leaves 0.6 between the
  // root's origin and the hammer's underside when the arm hangs straight down.
  const float halfWidth = _definition.GantryWidth * 0.5F;
  GameObject* gantry = GameObject::Create("Gantry", &_root.transform());
  for (const float side : {-halfWidth, halfWidth})
  {
    // Each post is 0.5 taller than the pivot height but centred at half of it, so it reaches 0.25
    // below the root's origin and 0.25 into the beam.
    SolidBox(*gantry, side < 0.0F ? "PostLeft" : "PostRight", {side, pivotHeight * 0.5F, 0.0F},
             {0.7F, pivotHeight + 0.5F, 0.7F}, STEEL);
  }
  GameObject* beam = GameObject::Create("Beam", &gantry->transform());
  beam->transform().SetLocalPosition({0.0F, pivotHeight + 0.25F, 0.0F});
  // The extra 0.7 is one post's thickness: half at each end brings the beam flush with the posts'
  // outer faces. The beam has no collider.
  Look(*beam, Platform::MeshBuilder::Box({_definition.GantryWidth + 0.7F, 0.5F, 0.7F}), STEEL);

  // The swinging part turns about the pivot's forward axis (down the road).
  GameObject* pivot = GameObject::Create("Pivot", &_root.transform());
  // Layer and tag come before the arm and hammer, which copy them from the pivot.
  pivot->SetLayer(_definition.Layer);
  pivot->SetTag(_definition.Tag);
  pivot->transform().SetLocalPosition({0.0F, pivotHeight, 0.0F});
  MakeKinematic(*pivot);
  // Centred half an arm's length down, so it spans from the pivot to the hammer's centre. It has
  // no collider; only the hammer is solid.
  GameObject* arm = Part(*pivot, "Arm", {0.0F, -_definition.ArmLength * 0.5F, 0.0F});
  Look(*arm, Platform::MeshBuilder::Box({0.35F, _definition.ArmLength, 0.35F}), STEEL);
  // The head is 1.6 times as wide across the swing as it is high and deep: 3.04 by 1.9 by 1.9 with
  // the defaults.
  SolidBox(*pivot, "Hammer", {0.0F, -_definition.ArmLength, 0.0F},
           {_definition.HeadSize * 1.6F, _definition.HeadSize, _definition.HeadSize}, _definition.Color);
  auto* pendulum = pivot->AddComponent<Pendulum>();
  // These are set after AddComponent has returned, so Pendulum cannot count on them while it is
  // being added. The same holds for the pole and the spinner.
  pendulum->m_angle = _definition.Angle;
  pendulum->m_speed = _definition.Speed;
  pendulum->m_initialTime = _definition.InitialTime;
  pendulum->m_flipY = _definition.FlipY;
  return &_root;
}

GameObject* ObstacleTemplates::BuildPole(const ObstacleDefinition& _definition, GameObject& _root)
{
  // At the top of its travel the block stands on the road; at the bottom it has sunk
  // LowerPos into it (the road has no hole: it simply passes through the slab's look).
  GameObject* block = GameObject::Create("Block", &_root.transform());
  block->SetLayer(_definition.Layer);
  block->SetTag(_definition.Tag);
  // Raised by half its height, so the block's underside lies at the root's origin; a height of 2
  // puts the centre at 1.
  block->transform().SetLocalPosition({0.0F, _definition.Size.y * 0.5F, 0.0F});
  MakeKinematic(*block);
  block->AddComponent<Platform::BoxCollider>()->SetSize(_definition.Size);
  Look(*block, Platform::MeshBuilder::Box(_definition.Size), _definition.Color);
  // The cap is 0.1 thick, so the extra 0.05 rests it on the block's top face. As a child it
  // travels with the block, and it has a look only.
  GameObject* cap = Part(*block, "Cap", {0.0F, _definition.Size.y * 0.5F + 0.05F, 0.0F});
  Look(*cap, Platform::MeshBuilder::Box({_definition.Size.x + 0.2F, 0.1F, _definition.Size.z + 0.2F}),
       {0.95F, 0.85F, 0.2F, 1.0F});
  auto* pole = block->AddComponent<Pole>();
  pole->m_lowerPos = _definition.LowerPos;
  pole->m_speedRaise = _definition.SpeedRaise;
  pole->m_speedLower = _definition.SpeedLower;
  pole->m_pauseAtTop = _definition.PauseAtTop;
  pole->m_pauseAtBottom = _definition.PauseAtBottom;
  pole->m_initialTime = _definition.InitialTime;
  return &_root;
}

GameObject* ObstacleTemplates::BuildSpinner(const ObstacleDefinition& _definition, GameObject& _root)
{
  // The hub is a sibling of the rotor, not its child, so it stands still while the bar turns. It
  // has no collider.
  GameObject* hub = GameObject::Create("Hub", &_root.transform());
  hub->transform().SetLocalPosition({0.0F, 0.9F, 0.0F});
  Look(*hub, Platform::MeshBuilder::Cylinder(0.6F, 1.8F, 16), STEEL);
  GameObject* rotor = GameObject::Create("Rotor", &_root.transform());
  rotor->SetLayer(_definition.Layer);
  rotor->SetTag(_definition.Tag);
  rotor->transform().SetLocalPosition({0.0F, 1.0F, 0.0F});
  MakeKinematic(*rotor);
  // Centred on the rotor, so the default length of 10 reaches 5 to either side; at height 1 and
  // 0.8 thick, the bar fills 0.6 to 1.4 above the root.
  SolidBox(*rotor, "Bar", Vector3(0.0F), {_definition.BarLength, 0.8F, 0.8F}, _definition.Color);
  auto* spinner = rotor->AddComponent<Spinner3D>();
  // X and Z are zeroed explicitly so that the bar stays level whatever defaults Spinner3D has.
  spinner->m_spinSpeedX = 0.0F;
  spinner->m_spinSpeedY = _definition.SpinSpeed;
  spinner->m_spinSpeedZ = 0.0F;
  return &_root;
}
}  // namespace Morvel
