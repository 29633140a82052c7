#pragma once
// A component that writes every callback it receives into a shared log, so tests can
// compare the order of lifecycle steps with what the runtime promises.

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace TestSupport
{
using Log = std::vector<std::string>;

class Recorder : public Platform::Component
{
 public:
  Recorder(std::shared_ptr<Log> _log, std::string _label) : m_log(std::move(_log)), m_label(std::move(_label)) {}

  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void FixedUpdate() override
  {
    if (m_recordFrames)
    {
      Write("FixedUpdate");
    }
  }
  void Update() override
  {
    if (m_recordFrames)
    {
      Write("Update");
    }
  }
  void LateUpdate() override
  {
    if (m_recordFrames)
    {
      Write("LateUpdate");
    }
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  void OnApplicationQuit() override { Write("OnApplicationQuit"); }
  void OnApplicationPause(bool _paused) override { Write(_paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationFocus(bool _focused) override { Write(_focused ? "Focus(true)" : "Focus(false)"); }

  void SetRecordFrames(bool _record) { m_recordFrames = _record; }
  const std::string& Label() const { return m_label; }
  int value = 0;  // a configured value, for template copies

 private:
  void Write(const std::string& _what) { m_log->push_back(m_label + ":" + _what); }

  std::shared_ptr<Log> m_log;
  std::string m_label;
  bool m_recordFrames = true;
};

// The entries of _log that start with _prefix, in order.
inline Log Filter(const Log& _log, const std::string& _prefix)
{
  Log filtered;
  for (const std::string& line : _log)
  {
    if (line.rfind(_prefix, 0) == 0)
    {
      filtered.push_back(line);
    }
  }
  return filtered;
}
}  // namespace TestSupport
