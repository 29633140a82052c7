/*
 * Both entry points take one path: MakeToken builds the encrypted text, ReportIfNew compares it
 * with the last one and perhaps logs it, and OpenURL carries it out in a web query or a mail
 * subject. The session id and the last token are static, so every caller in a run shares them.
 */
#include "services/ToSHelpers.h"

#include <cstdio>

#include "data/DateTime.h"
#include "data/SecurityHelpers.h"
#include "services/NetworkingHelpers.h"
#include "services/ServicesData.h"
#include "services/SingletonServiceAnalytics_Game.h"

namespace Morvel
{
namespace
{
// "yyyy-MM-ddTHH:mm:ss.fffffffZ"
std::string RoundTrip(const DateTime& _time)
{
  const std::string iso = _time.ToIsoString();  // "2026-01-01T00:00:00Z"
  // The ticks past the whole second, padded to seven digits: 1234 ticks give ".0001234". The first
  // 19 characters of the ISO text end at the seconds, which drops its "Z" until the fraction is
  // in.
  const int64_t fraction = _time.Ticks() % DateTime::TICKS_PER_SECOND;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%07lld", static_cast<long long>(fraction));
  return iso.substr(0, 19) + "." + digits + "Z";
}

}  // namespace

const std::string& ToSHelpers::SessionGUID()
{
  // Made on first use and then kept, so later tokens in the run carry the same time.
  if (m_sessionGUID.empty())
  {
    m_sessionGUID = RoundTrip(DateTime::UtcNow());
  }
  return m_sessionGUID;
}

std::string ToSHelpers::MakeToken(const std::string& _userID, bool _areTermsAgreed)
{
  // User "u1" gives "u1.N.<session>" before agreeing and "u1.<session>" after, so agreeing changes
  // the token.
  const std::string plain = _userID + (_areTermsAgreed ? "" : ".N") + "." + SessionGUID();
  std::string token;
  if (!SecurityHelpers::Encrypt(plain, token))
  {
    DebugUtils::LogError("The terms token could not be made", "ToSHelpers");
  }
  return token;
}

template <class Report>
void ToSHelpers::ReportIfNew(const std::string& _token, Report&& _report)
{
  if (_token == m_lastTOSToken)
  {
    return;
  }
  if (SingletonServiceAnalytics_Game* analytics = ServicesData::Find<SingletonServiceAnalytics_Game>())
  {
    _report(*analytics);
  }
  // Remembered even when no analytics service was found, so that token is not reported later.
  m_lastTOSToken = _token;
}

bool ToSHelpers::OpenToS(const std::string& _baseUrl, const std::string& _userID, bool _areTermsAgreed)
{
  const std::string token = MakeToken(_userID, _areTermsAgreed);
  ReportIfNew(token, [&](SingletonServiceAnalytics_Game& _analytics)
              { _analytics.LogEventTermsOpened(_userID, SessionGUID(), token); });
  // Escaped: Base64's '+', '/' and '=' read differently inside a query string.
  NetworkingHelpers::OpenURL(_baseUrl + "?token=" + NetworkingHelpers::EscapeUriComponent(token));
  return true;
}

bool ToSHelpers::SendSupportMail(const std::string& _mail, const std::string& _userID, bool _areTermsAgreed)
{
  const std::string token = MakeToken(_userID, _areTermsAgreed);
  ReportIfNew(token, [&](SingletonServiceAnalytics_Game& _analytics)
              { _analytics.LogSupportMailSent(_userID, SessionGUID(), token); });
  NetworkingHelpers::OpenURL("mailto:" + _mail + "?subject=[" + NetworkingHelpers::EscapeUriComponent(token) + "]");
  return true;
}

void ToSHelpers::ResetForTests()
{
  m_sessionGUID.clear();
  m_lastTOSToken.clear();
}
}  // namespace Morvel
