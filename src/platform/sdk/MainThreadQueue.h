#pragma once
// MainThreadQueue: how the SDK back ends hand results to the game. Worker threads (and
// the main thread) post work; the owner runs it on the main thread once per frame, in
// posting order. Work may also be posted to run a number of frames from now, which is
// how answers that a real service gives "a little later" arrive later here too.
//
// Work posted while the queue runs waits for the next frame, so a continuation that posts
// again cannot keep a frame from ending.

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Platform
{
class MainThreadQueue
{
 public:
  // Any thread.
  void Post(std::function<void()> _work);
  // Main thread: runs when RunDue has been called _frames more times (0: the next call).
  void PostAfterFrames(int _frames, std::function<void()> _work);
  // Main thread, once per frame.
  void RunDue();
  bool IsEmpty() const;

 private:
  struct Entry
  {
    int64_t dueFrame;
    std::function<void()> work;
  };

  mutable std::mutex m_mutex;
  std::vector<Entry> m_entries;
  int64_t m_frame = 0;
};
}  // namespace Platform
