/*
 * Fills root objects supplied by the caller with the components, meshes and materials of the
 * finale's templates. Parts go on the root itself, or on children where they need a rotation or
 * position of their own. The splat and the target marker share one convention, facing along the
 * root's -Z, which is why their flat parts sit on turned children. The fireworks builder also
 * fills the launcher's list with the particle systems it creates.
 */
#include "race/finale/FinaleTemplates.h"

#include <cmath>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Decal.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/RaceMath.h"
#include "race/finale/CannonBall.h"
#include "race/finale/CannonBallTrajectoryPoint.h"
#include "race/finale/FireworksLauncher.h"
#include "race/obstacles/Splat.h"

namespace Morvel
{
using Platform::GameObject;
using Platform::Vector3;
using Platform::Vector4;

namespace
{
Platform::MeshRenderer* AddMesh(GameObject& _object, std::shared_ptr<Platform::Mesh> _mesh, const Vector4& _color,
                                Platform::Material::eShader _shader = Platform::Material::eShader::Lit)
{
  auto* renderer = _object.AddComponent<Platform::MeshRenderer>();
  renderer->SetMesh(std::move(_mesh));
  renderer->SetSharedMaterial(Platform::Material::Create(_object.GetName(), _color, _shader));
  return renderer;
}

void AddFirework(GameObject& _parent, const std::string& _name, const Vector3& _position, const Vector4& _color)
{
  GameObject* object = GameObject::Create(_name, &_parent.transform());
  object->transform().SetLocalPosition(_position);
  object->transform().SetLocalRotation(RaceMath::FromToRotation(Platform::Axis::FORWARD, Platform::Axis::UP));
  auto* particles = object->AddComponent<Platform::ParticleSystem>();
  Platform::ParticleSystem::MainModule& main = particles->main();
  main.duration = 1.2F;
  main.looping = false;
  // Nothing plays by itself: FireworksLauncher starts the effect, and without looping one start
  // gives one show.
  main.playOnAwake = false;
  main.startLifetime = Platform::MinMaxCurve::Between(0.8F, 1.4F);
  main.startSpeed = Platform::MinMaxCurve::Between(6.0F, 10.0F);
  main.startSize = Platform::MinMaxCurve::Between(0.3F, 0.6F);
  main.startColor = _color;
  main.gravityModifier = 0.6F;
  // No steady stream: the particles come from one burst of 60 at time 0.
  particles->emission().rateOverTime = 0.0F;
  particles->emission().bursts = {{0.0F, 60}};
  particles->shape().shape = Platform::ParticleSystem::ShapeModule::eShape::Sphere;
  particles->shape().radius = 0.3F;
}
}  // namespace

void FinaleTemplates::BuildCannonBall(GameObject& _root, const CannonBallKind& _kind)
{
  _root.SetTag(_kind.Tag);
  _root.SetLayer(_kind.Layer);
  auto* collider = _root.AddComponent<Platform::SphereCollider>();
  collider->SetRadius(_kind.Radius);
  collider->SetBounciness(_kind.Bounciness);
  auto* body = _root.AddComponent<Platform::RigidBody>();
  body->SetMass(1.0F);
  body->SetAngularDrag(0.5F);
  // The mesh takes the same radius as the collider, so the ball looks as large as what it collides
  // with.
  Platform::MeshRenderer* renderer = AddMesh(_root, Platform::MeshBuilder::Sphere(_kind.Radius), _kind.ShellColor);
  auto* ball = _root.AddComponent<CannonBall>();
  ball->PoolName = _kind.PoolName;
  ball->m_meshRenderers.emplace_back(renderer);
}

void FinaleTemplates::BuildTrajectoryDot(GameObject& _root, const std::string& _poolName, int _layer)
{
  _root.SetLayer(_layer);
  // The dot gets no collider, so the rays that test the path have nothing to hit on it.
  AddMesh(_root, Platform::MeshBuilder::Sphere(0.18F, 8, 6), {1.0F, 1.0F, 1.0F, 0.9F},
          Platform::Material::eShader::Unlit);
  _root.AddComponent<CannonBallTrajectoryPoint>()->PoolName = _poolName;
}

void FinaleTemplates::BuildSplat(GameObject& _root, const std::string& _poolName)
{
  // The splat faces along its -Z; the decal lies in its own XZ plane, so it sits on a
  // child whose up is the splat's -Z.
  GameObject* decal = GameObject::Create("Decal", &_root.transform());
  decal->transform().SetLocalRotation(RaceMath::FromToRotation(Platform::Axis::UP, -Platform::Axis::FORWARD));
  auto* renderer = decal->AddComponent<Platform::Decal>();
  renderer->size = 1.0F;
  _root.AddComponent<Splat>()->PoolName = _poolName;
}

void FinaleTemplates::BuildTargetMarker(GameObject& _root)
{
  // A flat ring facing along the marker's -Z, like a splat.
  GameObject* ring = GameObject::Create("Ring", &_root.transform());
  ring->transform().SetLocalRotation(RaceMath::FromToRotation(Platform::Axis::UP, -Platform::Axis::FORWARD));
  // Squashes the cylinder along its Y, which the turn above points along the marker's -Z, leaving
  // a thin disc that faces out of the surface.
  ring->transform().SetLocalScale({1.6F, 0.05F, 1.6F});
  AddMesh(*ring, Platform::MeshBuilder::Cylinder(0.5F, 1.0F, 24), {1.0F, 0.2F, 0.15F, 1.0F},
          Platform::Material::eShader::Unlit);
  // A wide white band around it: where the ball lands reads from the cannon's seat, far
  // up the road.
  GameObject* band = GameObject::Create("AimBand", &_root.transform());
  band->transform().SetLocalRotation(RaceMath::FromToRotation(Platform::Axis::UP, -Platform::Axis::FORWARD));
  std::vector<Platform::Vector3> circle;
  constexpr int SEGMENTS = 32;
  // The bound is inclusive: 33 points, the last at a full turn and so on top of the first, close
  // the loop.
  for (int i = 0; i <= SEGMENTS; ++i)
  {
    const float angle = 6.2831853F * static_cast<float>(i) / static_cast<float>(SEGMENTS);
    // The 0.02 along Y becomes, after the band's turn, a small step along the marker's -Z, away
    // from the surface.
    circle.emplace_back(std::cos(angle) * 2.4F, 0.02F, std::sin(angle) * 2.4F);
  }
  // The profile reaches 0.3 to each side of the circle of radius 2.4, so the band is 0.6 wide.
  AddMesh(*band, Platform::MeshBuilder::Extrude(circle, {{-0.3F, 0.0F}, {0.3F, 0.0F}}), {1.0F, 1.0F, 1.0F, 1.0F},
          Platform::Material::eShader::Unlit);
}

void FinaleTemplates::BuildFireworks(GameObject& _root)
{
  auto* launcher = _root.AddComponent<FireworksLauncher>();
  const Vector4 colors[] = {{1.0F, 0.3F, 0.3F, 1.0F}, {0.3F, 0.8F, 1.0F, 1.0F}, {1.0F, 0.9F, 0.3F, 1.0F}};
  for (int i = 0; i < 3; ++i)
  {
    // The three effects stand at x = -6, 0 and 6 in the root's space, all at the same height and
    // depth.
    AddFirework(_root, "Firework_" + std::to_string(i + 1), {-6.0F + 6.0F * i, 9.0F, 4.0F}, colors[i]);
    // GetChild(i) finds the effect just made only when the root had no children before this call,
    // so the fireworks need a root without any.
    launcher->m_fireworks.emplace_back(
        _root.transform().GetChild(i)->gameObject().GetComponent<Platform::ParticleSystem>());
  }
}
}  // namespace Morvel
