#pragma once
// Object: the root of everything the runtime owns (game objects and their components).
// Each object has a process-wide instance number and a name. Its life token is shared
// with every Ref<T> that points at it; the token is cleared when the object is really
// destroyed, so weak references read as none afterwards and a destroyed object is never
// handed out. Destroy() only schedules removal: the object keeps running until the end
// of the frame (or until its delay has passed).

#include <memory>
#include <string>

namespace Platform
{
class Object;

struct LifeToken
{
  Object* object = nullptr;
};

class Object
{
 public:
  explicit Object(std::string _name = {});
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return m_instanceID; }
  virtual const std::string& GetName() const { return m_name; }
  virtual void SetName(std::string _name) { m_name = std::move(_name); }

  // False once Destroy() was requested; the object still exists until the end of frame.
  bool IsDestroyRequested() const { return m_destroyRequested; }

  const std::shared_ptr<LifeToken>& GetLifeToken() const { return m_token; }

  // Schedules removal at the end of the frame, or once _delay game seconds have passed.
  static void Destroy(Object* _object, float _delay = 0.0F);

 protected:
  friend class Engine;
  void MarkDestroyRequested() { m_destroyRequested = true; }

 private:
  static int NextInstanceID();

  std::string m_name;
  int m_instanceID;
  bool m_destroyRequested = false;
  std::shared_ptr<LifeToken> m_token;
};

// The liveness test: true while the object exists (also while its removal is pending).
inline bool IsAlive(const Object* _object) { return _object != nullptr; }
}  // namespace Platform
