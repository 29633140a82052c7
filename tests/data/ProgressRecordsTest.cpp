// The progress and privacy records: offline earnings, the next-day reward, keys and the
// chest, buying, VIP models, and the privacy answers with their "missing at load" values.

#include <set>

#include "SaveFixture.h"
#include "data/IAnalyticsEvents.h"

namespace
{
using namespace Morvel;
using TestSupport::SignalCounter;
using Json = nlohmann::ordered_json;

// Tests hand a section to the record in two ways: straight to Load() after a Reset(), or in the
// save file written before BootSave(), because the save owner loads as it wakes. A test that only
// calls BootSave() has no file and starts from a fresh record with 10 coins, two keys and car_01
// unlocked.
class ProgressRecordsTest : public TestSupport::SaveFixture
{
 protected:
  // A PROGRESS section of one unlocked car and the given last-played time.
  static Json Section(const Json& _extra)
  {
    // ucms is a string that holds a JSON list of eCarModels values, where 2 is car_01 and 16 is
    // rally_1a; scm is one such value. lp and ldr are absent, so a test that needs a last-played
    // time or a reward date has to pass it in.
    Json d = {{"vib", true},  {"ie", true},   {"cl", 1},     {"n", "P"}, {"scm", 2},      {"co", 10},
              {"lcbsize", 1}, {"lcspeed", 1}, {"lboost", 1}, {"k", 2},   {"ucms", "[2]"}, {"rate", "[]"}};
    // An extra key replaces the base value or is added beside it. An empty argument is a null
    // Json, whose items() yields nothing, so Section({}) is the plain base record.
    for (const auto& [key, value] : _extra.items())
    {
      d[key] = value;
    }
    return Json{{"v", 1}, {"d", d}};
  }
  // lp is stored as the ToBinary() number, so a time has to go through the same conversion before
  // it is written or compared.
  static int64_t Utc(const DateTime& _t) { return _t.ToBinary(); }
};

// The expected figures follow 1.5 coins a minute, cut to a whole number and then tripled: 59
// minutes give 88.5, so 88 and then 264. Tripling before the cut would give 265. Two hours give
// 180, tripled to 540, and longer absences stay there.
TEST_F(ProgressRecordsTest, OfflineEarningsGrowWithTimeAwayAndAreTripled)
{
  BootSave();
  const DateTime now = DateTime::UtcNow();
  struct Case
  {
    const char* name;
    Json extra;
    int earnings;
  };
  // A record without lp counts as last played in year 1 and earns the cap, while a time ahead of
  // the clock earns 0 rather than a negative amount.
  const Case cases[] = {
      {"just played", {{"lp", Utc(now)}}, 0},
      {"59 minutes: 88.5 truncated", {{"lp", Utc(now.AddTicks(-59 * DateTime::TICKS_PER_MINUTE))}}, 264},
      {"2 hours: the cap", {{"lp", Utc(now.AddTicks(-2 * DateTime::TICKS_PER_HOUR))}}, 540},
      {"a week", {{"lp", Utc(now.AddDays(-7))}}, 540},
      {"no last-played time: year 1", {}, 540},
      {"in the future: the clock moved", {{"lp", Utc(now.AddDays(2))}}, 0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // One record object serves all cases, so it is reset first; otherwise the lp of one case could
    // leak into the case that has none.
    Progress().Reset();
    Progress().Load(Section(c.extra));
    EXPECT_EQ(Progress().GetOfflineEarnings(), c.earnings);
  }
}

TEST_F(ProgressRecordsTest, CollectingOfflineEarningsCreditsAndRestartsTheClock)
{
  // The manual clock stands still, so this is also the time at which the coins are collected, and
  // the stored lp can be compared exactly.
  const DateTime now = DateTime::UtcNow();
  WriteSave(Json{{"PROGRESS", Section({{"lp", Utc(now.AddTicks(-59 * DateTime::TICKS_PER_MINUTE))}})}});
  BootSave();
  EXPECT_EQ(Progress().CollectOfflineEarnings(), 264);
  EXPECT_EQ(Progress().Coins(), 274);
  EXPECT_EQ(Progress().GetOfflineEarnings(), 0);
  // Nothing here calls SaveAll(): collecting itself has to write both the 274 coins (10 + 264) and
  // the new lp, or a restart would pay for the same absence again.
  const Json d = ReadSave().at("PROGRESS").at("d");
  EXPECT_EQ(d.at("co"), 274);
  EXPECT_EQ(d.at("lp"), Utc(now));
}

TEST_F(ProgressRecordsTest, TheNextDayRewardComesOnceADayOnTheVeryNextDay)
{
  PlayerSave* save = BootSave();
  EXPECT_EQ(Progress().GetNextDayEarnings(), 750);
  EXPECT_EQ(Progress().CollectDailyEarnings(), 750);
  EXPECT_EQ(Progress().Coins(), 760);
  EXPECT_EQ(Progress().GetNextDayEarnings(), 0);
  EXPECT_EQ(Progress().CollectDailyEarnings(), 0);

  struct Case
  {
    const char* name;
    int hoursLater;
    int earnings;
  };
  // Collected at 2026-01-01 00:00: the next reward is on 2026-01-02 (UTC) only.
  const Case cases[] = {
      {"same day", 23, 0}, {"next day", 24, 750}, {"late next day", 47, 750}, {"two days later", 48, 0}};
  // Each case is offset from this one start, so the hours do not add up. 47 hours is 23:00 on 2
  // January, still the next day; 48 is midnight of 3 January, when the reward is gone.
  const auto start = Clock().UtcNow();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Clock().SetUtcNow(start + std::chrono::hours(c.hoursLater));
    // The reload makes the reward date come from the file. If it had not been saved, the 23-hour
    // case would offer 750 like any record without a date.
    save->LoadAll();
    EXPECT_EQ(Progress().GetNextDayEarnings(), c.earnings);
  }
  // A file without "ldr" offers the reward.
  Progress().Reset();
  Progress().Load(Section({}));
  EXPECT_EQ(Progress().GetNextDayEarnings(), 750);
}

TEST_F(ProgressRecordsTest, KeysCapAtThreeAndTheChestUsesThemAll)
{
  BootSave();
  // The counters register on construction, after the boot, so signals raised while loading are not
  // counted.
  SignalCounter<int32_t> keyAdded(GlobalEvents::OnSignalKeyAdded);
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  Progress().AddKey();
  Progress().AddKey();
  // The fresh record has two keys, so the second AddKey() already meets the cap. The count stays
  // at 3, yet that call still raises the signal and saves.
  EXPECT_EQ(Progress().Keys(), 3);
  EXPECT_EQ(keyAdded.count, 2);
  EXPECT_EQ(keyAdded.last, 3);
  EXPECT_EQ(saved.count, 2);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("k"), 3);

  EXPECT_TRUE(Progress().UnlockCarModel_Chest(eCarModels::car_02));
  EXPECT_EQ(Progress().Keys(), 0);
  EXPECT_EQ(Progress().PrevKeys(), 0);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("ucms"), "[2,3]");
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("k"), 0);

  // The same model again: refused, keys kept.
  Progress().AddKey();
  EXPECT_FALSE(Progress().UnlockCarModel_Chest(eCarModels::car_02));
  EXPECT_EQ(Progress().Keys(), 1);
  EXPECT_TRUE(m_log->Contains("Can't unlock Car Model [car_02] already unlocked"));
}

TEST_F(ProgressRecordsTest, TheChestOffersOneOfTheFirstFiveLockedChestModels)
{
  BootSave();
  // Chest models of the catalogue in order, car_01 already unlocked.
  const std::set<eCarModels> firstFive = {eCarModels::car_02, eCarModels::car_03, eCarModels::car_04,
                                          eCarModels::car_06, eCarModels::car_07};
  std::set<eCarModels> drawn;
  // With five equally likely models, 200 draws miss a given one with a chance of 0.8 to the power
  // 200, so a failure here is not bad luck. A model outside the five would fail the comparison
  // too.
  for (int i = 0; i < 200; ++i)
  {
    drawn.insert(Progress().SelectRandomLockedCarModel());
  }
  EXPECT_EQ(drawn, firstFive);
  EXPECT_TRUE(Progress().CanUnlockNewModels());

  // The range begins at car_01. Each value in it needs a catalogue entry, because its info is used
  // directly.
  for (int value = 2; value <= 27; ++value)
  {
    const auto model = static_cast<eCarModels>(value);
    if (SingletonGameSettings::GetCarModelInfo(model)->CarModelUnlockType == eCarModelUnlockType::Chest &&
        !Progress().HasUnlockedCarModel(model))
    {
      // The first unlock uses up the keys and none are added, so unlocking must go on without
      // them. A model that stayed locked would show in the expectations after the loop.
      Progress().UnlockCarModel_Chest(model);
    }
  }
  EXPECT_FALSE(Progress().CanUnlockNewModels());
  EXPECT_EQ(Progress().SelectRandomLockedCarModel(), eCarModels::NONE);
}

TEST_F(ProgressRecordsTest, BuyingNeedsTheCoinsAndNeverChargesTwice)
{
  BootSave();
  // 10 + 139 leaves the balance one coin short of the key's price.
  Progress().CollectCoins(139, "");
  EXPECT_EQ(Progress().Coins(), 149);
  EXPECT_FALSE(Progress().BuyKey(150));
  EXPECT_EQ(Progress().Coins(), 149);
  EXPECT_EQ(Progress().Keys(), 2);

  EXPECT_FALSE(Progress().UnlockCarModel_Buy(eCarModels::car_05, 400));
  // 149 + 251 is exactly the price: a balance equal to the price is enough.
  Progress().CollectCoins(251, "");
  EXPECT_TRUE(Progress().UnlockCarModel_Buy(eCarModels::car_05, 400));
  EXPECT_EQ(Progress().Coins(), 0);
  // True means that the player has the car, not that coins were taken. The balance is 0 here, so
  // ownership has to be checked before the price, or this call would return false.
  EXPECT_TRUE(Progress().UnlockCarModel_Buy(eCarModels::car_05, 400));
  EXPECT_EQ(Progress().Coins(), 0);
  EXPECT_TRUE(m_log->Contains("Can't buy Car Model [car_05] already unlocked"));
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("ucms"), "[2,6]");
}

TEST_F(ProgressRecordsTest, VipModelsAreUnlockedOnceWithOneSave)
{
  BootSave();
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  // The whole batch is written with one save. The second call finds nothing to add, returns 0 and
  // does not save.
  EXPECT_EQ(Progress().UnlockAllVIPCarModels(), 4);
  EXPECT_EQ(saved.count, 1);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("ucms"), "[2,15,19,23,27]");
  EXPECT_EQ(Progress().UnlockAllVIPCarModels(), 0);
  EXPECT_EQ(saved.count, 1);
}

TEST_F(ProgressRecordsTest, LoadRepairsLevelsCarsAndSelection)
{
  BootSave();
  struct Case
  {
    const char* name;
    Json extra;
    int level;
    std::vector<eCarModels> unlocked;
    eCarModels selected;
    const char* message;
  };
  // An empty list falls back to car_01 even though scm asks for 7. A selection outside the list
  // falls back to the first entry: [7,16] with scm 3 gives car_06. Repeats keep the place of their
  // first occurrence and the list is not sorted, so [16,2,16] becomes rally_1a, car_01.
  const Case cases[] = {
      {"level 0 raised", {{"cl", 0}}, 1, {eCarModels::car_01}, eCarModels::car_01, ""},
      {"no unlocked cars",
       {{"ucms", "[]"}, {"scm", 7}},
       1,
       {eCarModels::car_01},
       eCarModels::car_01,
       "No unlocked cars in save game!"},
      {"selection not unlocked",
       {{"ucms", "[7,16]"}, {"scm", 3}},
       1,
       {eCarModels::car_06, eCarModels::rally_1a},
       eCarModels::car_06,
       "Selected car [car_02] not unlocked!"},
      {"duplicates kept once",
       {{"ucms", "[16,2,16]"}, {"scm", 16}},
       1,
       {eCarModels::rally_1a, eCarModels::car_01},
       eCarModels::rally_1a,
       ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Without this, a message logged by an earlier case could satisfy the check of a later one.
    m_log->Clear();
    Progress().Reset();
    Progress().Load(Section(c.extra));
    EXPECT_EQ(Progress().Level(), c.level);
    EXPECT_EQ(Progress().UnlockedCarModels(), c.unlocked);
    EXPECT_EQ(Progress().SelectedCarModel(), c.selected);
    // An empty message only means that the case does not look at the log, not that nothing was
    // logged.
    if (*c.message != '\0')
    {
      EXPECT_TRUE(m_log->Contains(c.message));
    }
  }
}

// Records the analytics reports while the service is "running".
class AnalyticsRecorder : public IAnalyticsEvents
{
 public:
  // Kept in order of arrival, one line per call, so a single comparison checks the arguments, the
  // order and that there were no further reports.
  std::vector<std::string> events;
  void LogEventVirtualCurrencyEarn(const std::string& _name, int _amount, const std::string& _source) override
  {
    events.push_back("earn " + _name + " " + std::to_string(_amount) + " " + _source);
  }
  void LogEventVirtualCurrencySpent(const std::string& _name, int _amount, const std::string& _item) override
  {
    events.push_back("spend " + _name + " " + std::to_string(_amount) + " " + _item);
  }
  void LogEventSelectContent(const std::string& _type, const std::string& _id) override
  {
    events.push_back("select " + _type + " " + _id);
  }
  void LogEventUnlockContent(const std::string& _type, const std::string& _id, const std::string& _mode) override
  {
    events.push_back("unlock " + _type + " " + _id + " " + _mode);
  }
};

TEST_F(ProgressRecordsTest, ReportsGoToTheAnalyticsServiceWhenThereIsOne)
{
  BootSave();
  // No service yet: nothing to report to, nothing breaks.
  Progress().CollectCoins(500, "level_end");
  AnalyticsRecorder analytics;
  // The 500 coins came before this call, so no "earn" line is expected. They still pay for what
  // follows: 510 - 150 - 300 leaves 60.
  IAnalyticsEvents::SetService(&analytics);
  Progress().BuyKey(150);
  Progress().UnlockCarModel_Buy(eCarModels::car_05, 300);
  Progress().SetCarModel(eCarModels::car_05);
  // The recorder is a local object and has to be detached before it goes out of scope.
  IAnalyticsEvents::SetService(nullptr);
  // Buying a car reports twice, first the coins spent and then the unlock; buying a key reports
  // only the coins.
  const std::vector<std::string> expected = {"spend coins 150 key", "spend coins 300 car_05", "unlock car car_05 coins",
                                             "select car car_05"};
  EXPECT_EQ(analytics.events, expected);
}

class PrivacyRecordTest : public TestSupport::SaveFixture
{
};

TEST_F(PrivacyRecordTest, AFreshRecordAllowsEverythingAndAgreedNothing)
{
  BootSave();
  EXPECT_EQ(Privacy().TermsAgreementRequired(), DSPrivacy::eTermsAgreementRequired::Unknown);
  EXPECT_FALSE(Privacy().AreTermsAgreed());
  EXPECT_EQ(Privacy().AnalyticsAgreed(), DSPrivacy::eConsentStatus::Terms);
  EXPECT_EQ(Privacy().CrashReportAgreed(), DSPrivacy::eConsentStatus::Terms);
  EXPECT_TRUE(DSPrivacy::IsAllowed(Privacy().TargetedAdsAgreed()));
  EXPECT_FALSE(DSPrivacy::HasBeenAnswered(Privacy().LocalNotificationPermission()));
  EXPECT_EQ(Privacy().UserID().size(), 32U);
}

TEST_F(PrivacyRecordTest, MissingKeysLoadAsNeverAnswered)
{
  // The inner v is the agreed terms version and t the time of that agreement. No key for the
  // analytics answer is present.
  WriteSave(Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"0123456789abcdef0123456789abcdef","r":1,"v":1,)"
                        R"("t":5250714242427387904,"ta":1,"c":2,"ln":3}}})"));
  BootSave();
  // Default differs from the Terms of a fresh record, so a load must not leave the fresh value in
  // place when the key is missing.
  EXPECT_EQ(Privacy().AnalyticsAgreed(), DSPrivacy::eConsentStatus::Default);
  EXPECT_TRUE(DSPrivacy::IsAllowed(Privacy().AnalyticsAgreed()));
  EXPECT_EQ(Privacy().TargetedAdsAgreed(), DSPrivacy::eConsentStatus::Yes);
  EXPECT_FALSE(DSPrivacy::IsAllowed(Privacy().CrashReportAgreed()));
  EXPECT_TRUE(Privacy().AreTermsAgreed());
  EXPECT_EQ(Privacy().UserID(), "0123456789abcdef0123456789abcdef");
}

TEST_F(PrivacyRecordTest, AnAgreedVersionWithoutTimestampIsReportedButCounts)
{
  // Agreement rests on the version alone: a missing t is logged but does not undo it, and a
  // missing r loads as Unknown.
  WriteSave(Json::parse(R"({"PRIVACY":{"v":1,"d":{"id":"0123456789abcdef0123456789abcdef","v":2}}})"));
  BootSave();
  EXPECT_TRUE(m_log->Contains("The timestamp is 0"));
  EXPECT_TRUE(Privacy().AreTermsAgreed());
  EXPECT_TRUE(m_log->Contains("Terms agreed but timestamp is 0"));
  EXPECT_EQ(Privacy().TermsAgreementRequired(), DSPrivacy::eTermsAgreementRequired::Unknown);
}

TEST_F(PrivacyRecordTest, TermsVersionsOnlyGrow)
{
  BootSave();
  Privacy().SetTermsAgreed(3);
  const DateTime agreedAt = Privacy().TermsAgreedTimestamp().Timestamp;
  EXPECT_EQ(agreedAt.Kind(), DateTime::eKind::Utc);
  // With the clock left alone, a timestamp wrongly renewed by the lower version would equal the
  // old one and go unnoticed.
  Clock().SetUtcNow(Clock().UtcNow() + std::chrono::hours(5));
  Privacy().SetTermsAgreed(2);
  EXPECT_TRUE(
      m_log->Contains("Terms version agreed [2] is less or equal than a previous version already agreed [3] "
                      "(on Thursday, January 1, 2026)"));
  EXPECT_EQ(Privacy().TermsAgreedVersion(), 3);
  EXPECT_EQ(Privacy().TermsAgreedTimestamp().Timestamp, agreedAt);
  EXPECT_EQ(ReadSave().at("PRIVACY").at("d").at("v"), 3);
}

TEST_F(PrivacyRecordTest, TheTermsRequirementNeverGoesBack)
{
  BootSave();
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  struct Step
  {
    bool required;
    DSPrivacy::eTermsAgreementRequired after;
    int saves;
  };
  // Unknown can become No and No can become Yes, but Yes stays. Only a real change saves, and
  // saves is a running total.
  const Step steps[] = {{false, DSPrivacy::eTermsAgreementRequired::No, 1},
                        {false, DSPrivacy::eTermsAgreementRequired::No, 1},
                        {true, DSPrivacy::eTermsAgreementRequired::Yes, 2},
                        {false, DSPrivacy::eTermsAgreementRequired::Yes, 2},
                        {true, DSPrivacy::eTermsAgreementRequired::Yes, 2}};
  for (const Step& s : steps)
  {
    Privacy().UpdateTermsAgreementRequiredIfNeeded(s.required);
    EXPECT_EQ(Privacy().TermsAgreementRequired(), s.after);
    EXPECT_EQ(saved.count, s.saves);
  }
}

TEST_F(PrivacyRecordTest, ConsentSettersRecordWithoutSaving)
{
  BootSave();
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  // These setters change the record in memory, so a caller that wants the answers on disk has to
  // save afterwards.
  Privacy().SetAnalyticsAgreed(false);
  Privacy().SetTargetedAdsAgreed(true);
  Privacy().SetCrashReportAgreed(true);
  Privacy().SetLocalNotificationAsked(true);
  EXPECT_EQ(saved.count, 0);
  EXPECT_EQ(Privacy().AnalyticsAgreed(), DSPrivacy::eConsentStatus::No);
  EXPECT_EQ(Privacy().TargetedAdsAgreed(), DSPrivacy::eConsentStatus::Yes);
  // Here true gives Terms, whereas true passed to the targeted ads setter gives Yes.
  EXPECT_EQ(Privacy().LocalNotificationPermission(), DSPrivacy::eConsentStatus::Terms);
  EXPECT_TRUE(m_log->Contains("[INFO] [DSPrivacy]: [DS] Setting Analytics: False"));
}
}  // namespace
