#pragma once
// AsyncOperation: the progress of a scene load or unload spread over several frames.
// Progress rises towards 0.9 while loading and becomes 1 with the done flag once the
// scene is in place; completion callbacks run at that moment (at once if already done).

#include <functional>
#include <vector>

namespace Platform
{
class AsyncOperation
{
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  bool isDone() const { return m_done; }
  float progress() const { return m_progress; }
  // While false, a load stops at 0.9 and waits before putting the scene in place.
  bool allowSceneActivation = true;

  void OnCompleted(Callback _callback);

 private:
  friend class SceneManager;
  void SetProgress(float _progress) { m_progress = _progress; }
  void Complete();

  bool m_done = false;
  float m_progress = 0.0F;
  std::vector<Callback> m_callbacks;
};
}  // namespace Platform
