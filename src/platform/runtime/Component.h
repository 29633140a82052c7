#pragma once
// Component: behaviour attached to a GameObject, which owns it. The engine calls the
// lifecycle steps below; the order is fixed and tested:
//   Awake     once, when the object is first active (inside AddComponent, or after all
//             objects of a newly loaded scene or template exist)
//   OnEnable  after Awake, and whenever the component becomes enabled and active in the hierarchy
//   Start     once, before the component's first FixedUpdate/Update, if it is enabled then
//   FixedUpdate / Update / LateUpdate   while enabled and active in the hierarchy
//   OnDisable when it stops being enabled and active in the hierarchy (also before OnDestroy)
//   OnDestroy once, when it is really removed (only if Awake ran)
// Deactivating the object (or an ancestor) or destroying the component stops its routines;
// switching the component off alone does not.

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/MessageArgument.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Routine.h"

namespace Platform
{
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object
{
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;

  // A component is named after its object.
  const std::string& GetName() const override;
  void SetName(std::string _name) override;
  const std::string& GetTag() const;
  bool CompareTag(std::string_view _tag) const;

  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool _enabled);
  // Enabled, on an object active in the hierarchy, and awake.
  bool IsActiveAndEnabled() const { return m_enabledNotified; }
  bool HasStarted() const { return m_started; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool _includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Starts a routine on this component; on an object that is not active in the
  // hierarchy it cannot start (reported, returns an invalid handle).
  RoutineHandle StartCoroutine(Routine _routine);
  void StopCoroutine(RoutineHandle _handle);
  void StopAllCoroutines();

  // Lifecycle, overridden by behaviours.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The steps a component does not override mark themselves as unused when first
  // called, and the engine stops calling them (most components use one step or none).
  virtual void FixedUpdate() { m_unusedSteps |= UNUSED_FIXED_UPDATE; }
  virtual void Update() { m_unusedSteps |= UNUSED_UPDATE; }
  virtual void LateUpdate() { m_unusedSteps |= UNUSED_LATE_UPDATE; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationPause(bool /*_paused*/) {}
  virtual void OnApplicationFocus(bool /*_focused*/) {}

  // Physics callbacks, delivered by the physics layer to the components of the object
  // that owns the collider and of the rigid body's object.
  virtual void OnCollisionEnter(const Collision& /*_collision*/) {}
  virtual void OnCollisionStay(const Collision& /*_collision*/) {}
  virtual void OnCollisionExit(const Collision& /*_collision*/) {}
  virtual void OnTriggerEnter(Collider& /*_other*/) {}
  virtual void OnTriggerStay(Collider& /*_other*/) {}
  virtual void OnTriggerExit(Collider& /*_other*/) {}

  // A named operation called on every component of an object (animation events,
  // messages). Return true when the name was handled.
  virtual bool ReceiveMessage(std::string_view /*_message*/) { return false; }
  // The same with the value the message carries (an animation event's parameter).
  // Components that ignore values need only override ReceiveMessage.
  virtual bool ReceiveMessageWithArgument(std::string_view _message, const MessageArgument& /*_argument*/)
  {
    return ReceiveMessage(_message);
  }

  // False for components the engine only stores (Transform): they take no callbacks.
  virtual bool IsBehaviour() const { return true; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class BehaviourList;

  static constexpr uint8_t UNUSED_FIXED_UPDATE = 1;
  static constexpr uint8_t UNUSED_UPDATE = 2;
  static constexpr uint8_t UNUSED_LATE_UPDATE = 4;

  GameObject* m_gameObject = nullptr;
  uint8_t m_unusedSteps = 0;  // the steps found not overridden (UNUSED_ bits)
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_enabledNotified = false;  // OnEnable ran and OnDisable has not yet
  bool m_started = false;
  bool m_updateReady = false;  // started and enabled: takes the per-frame steps
  bool m_startQueued = false;
  bool m_destroyed = false;  // OnDestroy ran
  int m_behaviourSlot = -1;  // index in the engine's behaviour list
};
}  // namespace Platform
// The template members are defined in GameObject.h, which every user of them includes.
