#pragma once
// IAnalyticsEvents: the analytics service's event operations that the player-data records
// report through (coins earned and spent, cars selected and unlocked). The service
// registers itself when it starts; until then, and whenever it is switched off, the
// lookup finds none and the reports are simply not sent.

#include <string>

namespace Morvel
{
class IAnalyticsEvents
{
 public:
  virtual ~IAnalyticsEvents() = default;
  virtual void LogEventVirtualCurrencyEarn(const std::string& _virtualCurrencyName, int _amount,
                                           const std::string& _source) = 0;
  virtual void LogEventVirtualCurrencySpent(const std::string& _virtualCurrencyName, int _amount,
                                            const std::string& _itemName) = 0;
  virtual void LogEventSelectContent(const std::string& _contentType, const std::string& _itemID) = 0;
  virtual void LogEventUnlockContent(const std::string& _contentType, const std::string& _itemID,
                                     const std::string& _unlockMode) = 0;

  // The running analytics service, or none.
  static IAnalyticsEvents* Find() { return m_service; }
  // Called by the service when it starts (itself) and stops (none).
  static void SetService(IAnalyticsEvents* _service) { m_service = _service; }

 private:
  static inline IAnalyticsEvents* m_service = nullptr;
};
}  // namespace Morvel
