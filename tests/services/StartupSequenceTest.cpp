// The services' start-up sequence on the real local back ends: the terms status from the
// saved record and the region check, when advertising starts, consent changes, and a
// back end whose dependencies fail.

#include <fstream>

#include "ServicesFixture.h"
#include "platform/runtime/Device.h"
#include "services/NetworkingHelpers.h"

namespace
{
using Morvel::DSPrivacy;
using Status = Morvel::SingletonServicesInitialiser::eTermsAgreementStatus;
using Consent = Platform::IMobileServicesSdk::eConsent;

// Adds nothing to the fixture but a suite name of its own.
class StartupSequenceTest : public TestSupport::ServicesFixture
{
};

// Each case: what an earlier run left in the record, what the region check answers now.
TEST_F(StartupSequenceTest, TermsStatusAndAdvertisingFollowTheRecordAndTheRegion)
{
  struct Case
  {
    const char* name;
    std::optional<bool> earlierRequired;  // an earlier run's region answer (none: first run)
    bool agreedEarlier;
    Region region;
    // From here on, what is expected after the boot with this region.
    Status status;
    DSPrivacy::eTermsAgreementRequired recorded;
    bool advertising;
  };
  using R = DSPrivacy::eTermsAgreementRequired;
  // An unknown region counts like one inside the EEA. A recorded Yes is not lowered by a later
  // answer from outside, so "recorded Yes, now outside" stays Required and without advertising.
  const Case cases[] = {
      {"first run outside the EEA", std::nullopt, false, Region::NotInEEA, Status::NotRequired, R::No, true},
      {"first run, region unknown", std::nullopt, false, Region::Unknown, Status::Required, R::Yes, false},
      {"first run inside the EEA", std::nullopt, false, Region::InEEA, Status::Required, R::Yes, false},
      // Advertising started at this start, before the re-check raised the record.
      {"recorded No, now inside the EEA", false, false, Region::InEEA, Status::Required, R::Yes, true},
      {"recorded Yes, now outside", true, false, Region::NotInEEA, Status::Required, R::Yes, false},
      {"agreed earlier", true, true, Region::Unknown, Status::Agreed, R::Yes, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Ends the previous case's engine before its folder is emptied. The new engine has no back
    // ends until Place(), so none of them has a file open there.
    Restart();
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    // Asks whether there was an earlier run, not what it answered: an optional holding false
    // enters the branch too and boots outside the EEA.
    if (c.earlierRequired)
    {
      Boot(*c.earlierRequired ? Region::InEEA : Region::NotInEEA);
      if (c.agreedEarlier)
      {
        AgreeTerms();
      }
      // Turns what was just recorded into the record of an earlier run.
      Restart();
    }
    Boot(c.region);
    EXPECT_EQ(Initialiser().TermsAgreementStatus(), c.status) << Morvel::ToString(Initialiser().TermsAgreementStatus());
    EXPECT_EQ(Privacy().IsTermsAgreementRequired(), c.recorded);
    EXPECT_EQ(Ads().IsInitialised(), c.advertising);
    EXPECT_TRUE(Get<Morvel::SingletonServiceNotifications_Game>().IsInitialised()) << "whatever the terms";
    EXPECT_TRUE(Get<Morvel::SingletonServiceRemoteSettings_Game>().IsInitialised());
  }
}

TEST_F(StartupSequenceTest, UnknownRegionWaitsForTheAnswerBeforeAdvertisingCanStart)
{
  Place(Settings(Region::NotInEEA));
  // The region check is set to three frames. After two the status is still open; four more, six in
  // all, cover the answer and the start of advertising that follows it.
  Frames(2);
  EXPECT_EQ(Initialiser().TermsAgreementStatus(), Status::Unknown);
  EXPECT_FALSE(Ads().IsInitialised());
  Frames(4);
  EXPECT_TRUE(Initialiser().HasEEARegionBeenChecked());
  EXPECT_EQ(Initialiser().TermsAgreementStatus(), Status::NotRequired);
  EXPECT_TRUE(Ads().IsInitialised());
  EXPECT_FALSE(m_log->Contains("After the region check we should know the EEA Status"));
}

TEST_F(StartupSequenceTest, AgreeingWithTargetedAdsStillDefaultStartsAdvertisingAndReportsOnce)
{
  // An unknown region makes the terms required, which holds advertising back until AgreeTerms().
  Boot(Region::Unknown);
  ASSERT_FALSE(Ads().IsInitialised());
  // A fixed moment for the event's time stamp: 2024-03-02 14:05:09 must come out as
  // 20240302140509, with the single digits padded.
  Clock().SetUtcNow(std::chrono::sys_days{std::chrono::year{2024} / 3 / 2} + std::chrono::hours{14} +
                    std::chrono::minutes{5} + std::chrono::seconds{9});
  AgreeTerms();
  EXPECT_EQ(Privacy().TargetedAdsAgreed(), DSPrivacy::eConsentStatus::Yes);
  EXPECT_TRUE(Ads().IsInitialised()) << "in the same step";
  EXPECT_FALSE(Initialiser().RestartRequired());
  Initialiser().ConsentUpdated();  // a later consent update: the status stays Agreed
  const auto terms = EventsNamed("Terms");
  ASSERT_EQ(terms.size(), 1U);
  EXPECT_EQ(terms[0].params["v"], 1);
  EXPECT_EQ(terms[0].params["t"], "20240302140509");
  EXPECT_EQ(terms[0].params["uid"], Privacy().UserID());
  // One from the update inside AgreeTerms() and one from the explicit call, so the boot itself
  // queued none.
  EXPECT_EQ(EventsNamed("Consent").size(), 2U) << "after every consent update";
  EXPECT_EQ(EventsNamed("Consent")[0].params["ads"], 1);
}

TEST_F(StartupSequenceTest, TargetedAdsOffAfterAdvertisingStartedNeedsARestart)
{
  Boot(Region::NotInEEA);
  ASSERT_TRUE(Ads().IsInitialised());
  // Outside the EEA the consent is granted without an answer from the player, which gives the
  // refusal below something to revoke.
  ASSERT_EQ(Mobile().GetAdsDataPrivacyConsent(), Consent::Granted);
  SetTargetedAds(false);
  EXPECT_EQ(Mobile().GetGlobalConsent(), Consent::Revoked);
  EXPECT_EQ(Mobile().GetAdsDataPrivacyConsent(), Consent::Revoked) << "the status hook, at once";
  EXPECT_TRUE(Initialiser().RestartRequired());
  // Events are read oldest first, so back() is the one from this update.
  EXPECT_EQ(EventsNamed("Consent").back().params["ads"], 0);
  SetTargetedAds(true);
  EXPECT_EQ(Mobile().GetGlobalConsent(), Consent::Granted);
  EXPECT_TRUE(Initialiser().RestartRequired()) << "stays set until the restart";
  EXPECT_TRUE(Ads().IsInitialised()) << "adverts still show";
}

TEST_F(StartupSequenceTest, DecliningBeforeAgreeingKeepsAdvertisingForTheNextRun)
{
  Boot(Region::InEEA);
  SetTargetedAds(false);
  EXPECT_EQ(Mobile().GetGlobalConsent(), Consent::Revoked);
  EXPECT_TRUE(Get<Morvel::SingletonEasyMobileInitialiser>().RestartRequired()) << "the SDK core already runs";
  // Targeted ads are no longer at Default, so this leaves the refusal alone. The terms become
  // agreed, but the restart flag set by the refusal still holds advertising back.
  AgreeTerms();
  EXPECT_TRUE(m_log->Contains("The service should not be initialised but a restart has been flagged as required?!"));
  EXPECT_FALSE(Ads().IsInitialised());
  EXPECT_TRUE(Initialiser().RestartRequired());
  // The flag goes with the old run's objects while the agreed terms stay in the record, so the
  // next boot can start advertising with the consent still revoked.
  Restart();
  Boot(Region::InEEA);
  EXPECT_EQ(Initialiser().TermsAgreementStatus(), Status::Agreed);
  EXPECT_TRUE(Ads().IsInitialised()) << "the next start";
  EXPECT_EQ(Mobile().GetGlobalConsent(), Consent::Revoked) << "kept in the consent file";
}

TEST_F(StartupSequenceTest, DependencyFailureLeavesEveryBackendServiceUninitialised)
{
  // Must be there before Boot(), whose back end then finds an unreadable file under its database's
  // name.
  std::ofstream(m_dir / "services.db") << "not a database, just text of some length to be read as one";
  Boot(Region::NotInEEA);
  EXPECT_EQ(Get<Morvel::SingletonFirebaseInitialiser>().Status(), Morvel::SingletonFirebaseInitialiser::eStatus::Error);
  EXPECT_FALSE(Get<Morvel::SingletonServiceRemoteSettings_Game>().IsInitialised());
  EXPECT_FALSE(Analytics().IsInitialised());
  EXPECT_FALSE(Get<Morvel::SingletonServiceCrashlytics>().IsInitialised());
  EXPECT_TRUE(m_log->Contains("Could not resolve all Firebase dependencies: UnavailableInvalid"));
  EXPECT_TRUE(m_log->Contains("FirebaseApp.CheckAndFixDependenciesAsync error"));
  // Starts at a value other than zero, so the check below proves that the failed read wrote the
  // zero.
  double value = 1.0;
  EXPECT_FALSE(Get<Morvel::SingletonServiceRemoteSettings_Game>().TryGetValue(
      Morvel::RemoteSettings_KEYS::eKeys::PROB_RATE_LEVEL, value));
  EXPECT_EQ(value, 0.0);
  EXPECT_TRUE(Ads().IsInitialised()) << "the mobile services do not need the back end";
}

TEST_F(StartupSequenceTest, TermsPageTokenIsEscapedAndReportedOncePerChange)
{
  // The "true" program accepts the address and does nothing, so no browser opens.
  Platform::Device::SetUrlOpener("true");
  Boot(Region::InEEA);
  const std::string userId = Privacy().UserID();
  Morvel::ToSHelpers::OpenToS("https://cannonhill.example/terms", userId, false);
  Morvel::ToSHelpers::OpenToS("https://cannonhill.example/terms", userId, false);
  Morvel::ToSHelpers::SendSupportMail("support@cannonhill.example", userId, false);
  EXPECT_EQ(EventsNamed("ToS").size(), 1U);
  EXPECT_EQ(EventsNamed("Mail").size(), 0U) << "the page and the mail share the token";
  // With true as the last argument a new token is made, and with it a second event. The calls
  // above passed false and shared the first token.
  Morvel::ToSHelpers::OpenToS("https://cannonhill.example/terms", userId, true);
  const auto opened = EventsNamed("ToS");
  ASSERT_EQ(opened.size(), 2U);
  EXPECT_NE(opened[0].params["t"], opened[1].params["t"]);
  EXPECT_EQ(opened[1].params["sid"], Morvel::ToSHelpers::SessionGUID());
  // The session id has the length of such a date and time text, 28 characters.
  EXPECT_EQ(Morvel::ToSHelpers::SessionGUID().size(), std::string("2026-01-01T00:00:00.0000000Z").size());
  // The opened address carries the token escaped: Base64's '+', '/' and '=' never appear raw.
  const std::string token = opened[1].params["t"];
  std::string opening;
  for (const std::string& line : m_log->Texts())
  {
    if (line.find("Opening URL: https://cannonhill.example/terms?token=") != std::string::npos)
    {
      // Skips the 7 characters of "?token=". Later matches overwrite earlier ones, so the third
      // call's address remains, the one that carries opened[1]'s token.
      opening = line.substr(line.find("?token=") + 7);
    }
  }
  EXPECT_EQ(opening, Morvel::NetworkingHelpers::EscapeUriComponent(token));
  EXPECT_EQ(opening.find_first_of("+/="), std::string::npos) << opening;
  // The opener is shared by the whole process, so later tests get the usual one back.
  Platform::Device::SetUrlOpener("xdg-open");
}
}  // namespace

namespace
{
TEST_F(StartupSequenceTest, RequestingConsentAsksThePopupManagerForTheTermsScreen)
{
  Boot(Region::Unknown);
  ASSERT_TRUE(Initialiser().AreTermsAgreementRequired());
  // Place() adds no popup manager, so the test brings its own and gives it a frame to start.
  Platform::GameObject* popups = Platform::GameObject::Create("PopupManager");
  popups->AddComponent<Morvel::SingletonPopupManager>();
  Frames(1);
  // Drops the boot's lines, so the checks below see only what the request logs.
  m_log->Clear();
  Initialiser().RequestConsent();
  EXPECT_TRUE(m_log->Contains("[Services] Requesting Consent"));
  EXPECT_FALSE(m_log->Contains("Consent should be asked only")) << "the state allows the request";
  // This boot has no terms screen among the popups: the manager says which one it missed.
  EXPECT_TRUE(m_log->Contains("Cannot find Popup of type Terms"));
}
}  // namespace
