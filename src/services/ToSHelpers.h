#pragma once
// ToSHelpers: opening the terms-of-service page and the support mail with the player's
// token: the user id, ".N" while the terms are not agreed, and this run's session id,
// encrypted with the save file's cipher. Each new token is reported to analytics once;
// the page and the mail share the remembered token.

#include <string>

namespace Morvel
{
class ToSHelpers
{
 public:
  static bool OpenToS(const std::string& _baseUrl, const std::string& _userID, bool _areTermsAgreed);
  static bool SendSupportMail(const std::string& _mail, const std::string& _userID, bool _areTermsAgreed);

  // This run's session id: the UTC time the helpers were first used, in the round-trip
  // form ("2026-01-01T00:00:00.0000000Z").
  static const std::string& SessionGUID();
  static std::string MakeToken(const std::string& _userID, bool _areTermsAgreed);
  // Tests only: a new run.
  static void ResetForTests();

 private:
  // Reports _token through _report when it differs from the last one reported.
  template <class Report>
  static void ReportIfNew(const std::string& _token, Report&& _report);

  static inline std::string m_sessionGUID;
  static inline std::string m_lastTOSToken;
};
}  // namespace Morvel
