#pragma once
// AnalyticsNames: the app-backend analytics' own predefined event and parameter names,
// the ones its reports understand without configuration. One table, so a report and
// the game never spell a standard name two ways.

namespace Platform
{
struct AnalyticsNames
{
  // Events.
  static constexpr const char* EVENT_LEVEL_END = "level_end";
  static constexpr const char* EVENT_LEVEL_UP = "level_up";
  static constexpr const char* EVENT_EARN_VIRTUAL_CURRENCY = "earn_virtual_currency";
  static constexpr const char* EVENT_SPEND_VIRTUAL_CURRENCY = "spend_virtual_currency";
  static constexpr const char* EVENT_SELECT_CONTENT = "select_content";

  // Parameters.
  static constexpr const char* PARAMETER_CHARACTER = "character";
  static constexpr const char* PARAMETER_LEVEL = "level";
  static constexpr const char* PARAMETER_SCORE = "score";
  static constexpr const char* PARAMETER_VALUE = "value";
  static constexpr const char* PARAMETER_VIRTUAL_CURRENCY_NAME = "virtual_currency_name";
  static constexpr const char* PARAMETER_METHOD = "method";
  static constexpr const char* PARAMETER_ITEM_NAME = "item_name";
  static constexpr const char* PARAMETER_CONTENT_TYPE = "content_type";
  static constexpr const char* PARAMETER_ITEM_ID = "item_id";
};
}  // namespace Platform
