#pragma once
// Singleton managers. Every manager of the game is a component on a scene object that
// registers itself in a static slot of its own class when it wakes and is reached from
// anywhere with Singleton<T>::Get(false). The game never creates a manager on demand.
//
//   class SingletonFlowManager : public Singleton<SingletonFlowManager> { ... };
//
// Singleton<> (no argument) is the common root; it holds the one-way "application is
// quitting" switch shared by every class. Singleton<T> holds the slot of class T as a
// weak reference: a manager destroyed with its scene reads as absent, never as a
// dangling object, until the next copy of the class wakes and takes the slot.
//
// Concrete managers put their set-up in OnAwake and OnStart; the engine's Awake and
// Start belong to this base.

#include <mutex>
#include <string>
#include <type_traits>

#include "core/DebugUtils.h"
#include "core/Instantiation.h"
#include "core/TypeNames.h"
#include "platform/runtime/Runtime.h"

namespace Morvel
{
template <class T = void>
class Singleton;

template <>
class Singleton<void> : public Platform::Component
{
 public:
  void OnApplicationQuit() override;

  static bool IsApplicationQuitting() { return m_applicationIsQuitting; }
  // Tests only: each test runs as a fresh application, so the quit switch starts cleared.
  static void ResetApplicationQuittingForTests() { m_applicationIsQuitting = false; }

 protected:
  static inline bool m_applicationIsQuitting = false;
};

template <class T>
class Singleton : public Singleton<void>
{
 public:
  static T* Get(bool _createIfNotFound);
  static bool Exists() { return m_instance.Get() != nullptr; }
  // The registered instance, or none; unlike Get, an absent manager is not reported. For
  // code that also runs where the manager may be missing (a level played on its own,
  // tools, the moments around a scene change). A manager with a TryGet of its own (the
  // remote settings' value lookup) hides this one; reach it as Singleton<T>::TryGet().
  static T* TryGet() { return m_instance.Get(); }
  static const std::string& GetTypeName() { return TypeNames::FullNameOf<T>(); }

  void SetInstantiationType(Instantiation _instantiationType);
  Instantiation GetInstantiationType() const { return m_instantiationType; }
  virtual Instantiation GetDefaultInstantiationType() const { return Instantiation::Persistent; }

  void Awake() final;
  void Start() final;
  void OnApplicationQuit() override;

  // Tests only: forget the registered instance of this class.
  static void ResetSlotForTests() { m_instance.Reset(); }

 protected:
  bool IsStarted() const { return m_started; }
  virtual void OnAwake() = 0;
  virtual void OnStart() = 0;

 private:
  Instantiation m_instantiationType = Instantiation::Volatile;
  bool m_started = false;

  static inline Platform::Ref<T> m_instance;
  static inline std::recursive_mutex m_lock;
};

template <class T>
T* Singleton<T>::Get(bool _createIfNotFound)
{
  if (T* instance = m_instance.Get())
  {
    return instance;
  }
  if (m_applicationIsQuitting)
  {
    Platform::Console::Warning("[" + GetTypeName() +
                               ">] Instance will not be returned because the application is quitting.");
    return nullptr;
  }
  std::lock_guard<std::recursive_mutex> guard(m_lock);
  if (_createIfNotFound && m_instance.Get() == nullptr)
  {
    Platform::Engine& engine = Platform::Engine::Current();
    if (T* found = engine.FindObjectOfType<T>())
    {
      m_instance = found;
    }
    else if constexpr (std::is_abstract_v<T>)
    {
      // The slot of an abstract base (the save owner) is only ever filled by a concrete
      // manager of a scene: there is nothing to create on demand.
      DebugUtils::LogError("Cannot create an instance for Singleton [" + TypeNames::SimpleNameOf<T>() +
                           "]: no scene object holds one");
    }
    else
    {
      const std::string& simpleName = TypeNames::SimpleNameOf<T>();
      DebugUtils::LogError("INSTANTIATING SINGLETON '" + simpleName + "' NO INSTANCE SINGLETON! Inkoked from '" +
                           DebugUtils::GetCallerName() + "'");
      Platform::GameObject* object = Platform::GameObject::Create(simpleName);
      T* created = object->AddComponent<T>();
      m_instance = created;
      created->SetInstantiationType(created->GetDefaultInstantiationType());
    }
  }
  else if (!_createIfNotFound)
  {
    DebugUtils::LogError("Cannot create an instance for Singleton [" + TypeNames::SimpleNameOf<T>() + "]");
  }
  return m_instance.Get();
}

template <class T>
void Singleton<T>::SetInstantiationType(Instantiation _instantiationType)
{
  if (m_started)
  {
    DebugUtils::LogError("Attempting to set Instantiation Type, but Singleton " + GetTypeName() + " already started!");
    return;
  }
  DebugUtils::Log(std::string("Setting Instantiation Type ") + ToString(_instantiationType) + " for Singleton " +
                  GetTypeName());
  m_instantiationType = _instantiationType;
}

template <class T>
void Singleton<T>::Awake()
{
  const std::vector<T*> found = Platform::Engine::Current().FindObjectsOfType<T>();
  if (found.empty())
  {
    DebugUtils::LogError("Received Awake but no instances of " + TypeNames::SimpleNameOf<T>() + " found?!?!");
  }
  if (found.size() > 1 || m_instance.Get() != nullptr)
  {
    DebugUtils::LogError("Singleton '" + GetTypeName() + "' already existing!");
    Platform::Object::Destroy(this);
    return;
  }
  if (!found.empty() && static_cast<Platform::Component*>(found.front()) != this)
  {
    DebugUtils::LogError("Reference is not equal [" + std::to_string(GetInstanceID()) + "] != [" +
                         std::to_string(found.front()->GetInstanceID()) + "]");
  }
  T* self = dynamic_cast<T*>(this);
  if (self == nullptr)
  {
    DebugUtils::LogError("Conversion from " + TypeNames::SimpleNameOfObject(*this) + " -> " +
                         TypeNames::SimpleNameOf<T>() + " returned null?!?!");
  }
  m_instance = self;
  OnAwake();
}

template <class T>
void Singleton<T>::Start()
{
  switch (m_instantiationType)
  {
    case Instantiation::Persistent:
      gameObject().SetName(gameObject().GetName() + " - " + GetTypeName() + " [Persistent]");
      Platform::Engine::Current().MarkPersistent(gameObject());
      break;
    case Instantiation::Volatile:
      gameObject().SetName(gameObject().GetName() + " - " + GetTypeName() + " [Volatile]");
      break;
    case Instantiation::DoNotInstantiate:
      DebugUtils::Pause("Singleton '" + GetTypeName() + "' declared as DoNotInstantiate... are you sure?");
      Platform::Object::Destroy(this);
      break;
    default:
      DebugUtils::Pause("Singleton '" + GetTypeName() + "' declared with unknown instantiation type!");
      Platform::Object::Destroy(this);
      break;
  }
  OnStart();
  m_started = true;
}

template <class T>
void Singleton<T>::OnApplicationQuit()
{
  if (m_instance.Get() != nullptr && static_cast<const Platform::Component*>(m_instance.Get()) == this)
  {
    m_instance.Reset();
    // An ordinary shutdown step: a line for whoever asked for Info, not for every run.
    DebugUtils::Log("Singleton instance removed for type " + GetTypeName());
  }
  Singleton<void>::OnApplicationQuit();
}
}  // namespace Morvel
