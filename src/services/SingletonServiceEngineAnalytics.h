#pragma once
// SingletonServiceEngineAnalytics: the engine analytics service, used only for the
// player's data-privacy page: the privacy screen asks for its address, which arrives
// later and is opened in the browser. Allowed by the analytics consent; never
// initialised.

#include <functional>
#include <string>

#include "services/SingletonService.h"

namespace Morvel
{
class SingletonServiceEngineAnalytics : public SingletonService<SingletonServiceEngineAnalytics>
{
 public:
  enum class eFetchStatus : int32_t
  {
    None = 0,
    Fetching = 1,
    Error = 2,
  };
  using Callback = std::function<void(bool _success, const std::string& _data)>;

  // False when a request is already running.
  bool OpenDataURL(Callback _callback);
  bool IsFetching() const { return m_fetchStatus == eFetchStatus::Fetching; }
  eFetchStatus FetchStatus() const { return m_fetchStatus; }

 protected:
  void OnInit() override {}
  bool IsAllowedImp() override;

 private:
  void OnSuccess(const std::string& _url);
  void OnFailure(const std::string& _reason);

  eFetchStatus m_fetchStatus = eFetchStatus::None;
  Callback m_callback;
};
}  // namespace Morvel
