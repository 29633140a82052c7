// The progress record asks the registered catalogue, not the game settings by name: a
// catalogue of its own decides which models the chest and the VIP unlock offer and what
// the earnings pay; without any catalogue, nothing can be unlocked or earned.

#include <map>

#include "SaveFixture.h"
#include "data/IProgressCatalogue.h"

namespace
{
using namespace Morvel;
using Json = nlohmann::ordered_json;

// A catalogue driven by one map: a model is allowed exactly when it has an entry, and the entry
// gives its unlock type. Tests fill the public fields directly before registering it.
class FakeCatalogue final : public IProgressCatalogue
{
 public:
  std::map<eCarModels, eCarModelUnlockType> allowed;
  Economy economy;
  int rewardMultiplier = 1;

  bool IsCarModelAllowed(eCarModels _model) const override { return allowed.contains(_model); }
  eCarModelUnlockType GetCarModelUnlockType(eCarModels _model) const override
  {
    // A lookup with find leaves the map alone; operator[] would add missing models, and so make
    // them allowed, and cannot be used in a const method.
    const auto found = allowed.find(_model);
    return found != allowed.end() ? found->second : eCarModelUnlockType::None;
  }
  int GetRewardCoins(int _coins) const override { return _coins * rewardMultiplier; }
  Economy GetEconomy() const override { return economy; }
};

// Registers _catalogue for a test and puts back what was registered before.
class ScopedCatalogue
{
 public:
  // The previous catalogue is read in the initialiser list, before the body replaces it. The
  // pointer is borrowed: the caller's catalogue must outlive this object.
  explicit ScopedCatalogue(IProgressCatalogue* _catalogue) : m_previous(IProgressCatalogue::Find())
  {
    IProgressCatalogue::SetCatalogue(_catalogue);
  }
  ~ScopedCatalogue() { IProgressCatalogue::SetCatalogue(m_previous); }
  // A copy would put the previous catalogue back a second time, possibly while another one is
  // registered, so copying is ruled out.
  ScopedCatalogue(const ScopedCatalogue&) = delete;
  ScopedCatalogue& operator=(const ScopedCatalogue&) = delete;

 private:
  IProgressCatalogue* m_previous;
};

class ProgressCatalogueTest : public TestSupport::SaveFixture
{
 protected:
  // A save last played two hours ago, one car unlocked, the daily reward due.
  void LoadTwoHoursAway()
  {
    // The time is taken from the current clock, so the absence is two hours whenever the test
    // runs.
    const DateTime twoHoursAgo = DateTime::UtcNow().AddTicks(-2 * DateTime::TICKS_PER_HOUR);
    // Reset comes first so that nothing from the boot or an earlier load remains for keys this
    // data leaves out.
    Progress().Reset();
    Progress().Load(Json{{"v", 1},
                         {"d",
                          {{"vib", true},
                           {"ie", true},
                           {"cl", 1},
                           {"n", "P"},
                           {"scm", 2},
                           {"co", 10},
                           {"lcbsize", 1},
                           {"lcspeed", 1},
                           {"lboost", 1},
                           {"k", 0},
                           {"ucms", "[2]"},
                           {"rate", "[]"},
                           {"lp", twoHoursAgo.ToBinary()}}}});
  }
};

TEST_F(ProgressCatalogueTest, TheGameSettingsAreTheCatalogueOnceAwake)
{
  EXPECT_EQ(IProgressCatalogue::Find(), nullptr);
  BootSave();
  // The cast gives the address of the interface part of the settings, which is what the registry
  // holds.
  EXPECT_EQ(IProgressCatalogue::Find(), static_cast<IProgressCatalogue*>(&Settings()));
  RestartGame();
  EXPECT_EQ(IProgressCatalogue::Find(), nullptr);  // the destroyed settings withdrew
}

TEST_F(ProgressCatalogueTest, TheRecordFollowsTheRegisteredCatalogue)
{
  // The boot must come before the fake is registered, because the game settings register
  // themselves when they awake and would replace it.
  BootSave();
  FakeCatalogue catalogue;
  catalogue.allowed = {{eCarModels::car_03, eCarModelUnlockType::Chest},
                       {eCarModels::car_04, eCarModelUnlockType::Chest},
                       {eCarModels::car_09, eCarModelUnlockType::VIP},
                       {eCarModels::car_12, eCarModelUnlockType::Coins}};
  catalogue.economy = {
      .OfflineEarningsMax = 40, .OfflineEarningsMaxTotHours = 1, .DailyEarnings = 7, .NumCarsForUnlockChance = 1};
  catalogue.rewardMultiplier = 2;
  // Declared after the catalogue, so it is destroyed first and the registry is restored before the
  // fake goes away.
  ScopedCatalogue registered(&catalogue);
  LoadTwoHoursAway();

  EXPECT_TRUE(Progress().CanUnlockNewModels());
  EXPECT_EQ(Progress().SelectRandomLockedCarModel(), eCarModels::car_03);  // the draw holds one model
  EXPECT_FALSE(Progress().UnlockCarModel_Chest(eCarModels::car_05));       // not in this catalogue
  EXPECT_TRUE(Progress().UnlockCarModel_Chest(eCarModels::car_03));
  EXPECT_EQ(Progress().SelectRandomLockedCarModel(), eCarModels::car_04);
  // The return value counts newly unlocked models: car_09 is the single VIP entry, so 1.
  EXPECT_EQ(Progress().UnlockAllVIPCarModels(), 1);
  EXPECT_TRUE(Progress().HasUnlockedCarModel(eCarModels::car_09));

  // Two hours away exceeds the one-hour maximum, so the full 40 is earned, and the multiplier
  // makes it 40 * 2 = 80. The daily reward is 7 * 2 = 14.
  EXPECT_EQ(Progress().GetOfflineEarnings(), 80);
  EXPECT_EQ(Progress().GetNextDayEarnings(), 14);
}

TEST_F(ProgressCatalogueTest, WithoutACatalogueNothingIsUnlockedOrEarned)
{
  BootSave();
  // The boot registered the game settings; null hides them for this test, and they are put back at
  // its end.
  ScopedCatalogue none(nullptr);
  LoadTwoHoursAway();
  m_log->Clear();

  EXPECT_FALSE(Progress().CanUnlockNewModels());
  EXPECT_EQ(Progress().SelectRandomLockedCarModel(), eCarModels::NONE);
  EXPECT_FALSE(Progress().UnlockCarModel_Chest(eCarModels::car_03));
  EXPECT_EQ(Progress().UnlockAllVIPCarModels(), 0);
  // The record was last played two hours ago, so this zero comes from the missing catalogue and
  // not from a lack of time away.
  EXPECT_EQ(Progress().GetOfflineEarnings(), 0);
  EXPECT_EQ(Progress().GetNextDayEarnings(), 0);
  EXPECT_TRUE(m_log->Contains("Models Info not yet initialised!"));
  EXPECT_EQ(Progress().Coins(), 10);
}
}  // namespace
