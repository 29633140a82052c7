// The save owner: first start, the exact file it writes, foreign sections, malformed
// sections and keys, pending saves, quitting, failed writes and unreadable files.

#include <regex>

#include "SaveFixture.h"
#include "data/SecurityHelpers.h"
#include "data/TextEncoding.h"

namespace
{
using namespace Morvel;
using TestSupport::SignalCounter;

class PlayerSaveTest : public TestSupport::SaveFixture
{
};

// A datastore class nobody registers.
class DSOther : public DSPrivacy
{
};

// 2026-01-01T00:00:00Z as the file stores it: ticks + 2^62.
constexpr int64_t NEW_YEAR_2026 = 639'028'224'000'000'000LL + (int64_t{1} << 62);

TEST_F(PlayerSaveTest, FirstStartHasDefaultsOneLoadAndNoFileUntilASetterSaves)
{
  // The counter has to listen before BootSave, because the load event fires during the boot.
  SignalCounter<PlayerSave*> loaded(GlobalEvents::OnPlayerLoaded);
  PlayerSave* save = BootSave();
  EXPECT_EQ(loaded.count, 1);
  EXPECT_EQ(loaded.last, save);
  EXPECT_TRUE(save->IsLoaded());
  EXPECT_EQ(Progress().Level(), 1);
  EXPECT_EQ(Progress().Coins(), 10);
  EXPECT_EQ(Progress().Keys(), 2);
  EXPECT_EQ(Progress().UnlockedCarModels(), std::vector<eCarModels>{eCarModels::car_01});
  EXPECT_EQ(Progress().SelectedCarModel(), eCarModels::car_01);
  EXPECT_TRUE(Progress().Vibration());
  EXPECT_TRUE(Progress().ImpactEffects());
  EXPECT_EQ(Progress().GetNextDayEarnings(), 750);
  EXPECT_EQ(Progress().GetOfflineEarnings(), 0);
  EXPECT_TRUE(std::regex_match(Privacy().UserID(), std::regex("[0-9a-f]{32}")));
  // A frame is stepped so that a save put off to the next update would show up as a file here.
  Engine().StepFrame(0.1F);
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  Progress().SetVibration(false);
  EXPECT_TRUE(std::filesystem::exists(SavePath()));
}

TEST_F(PlayerSaveTest, WritesBomBase64AndCompactJsonInSectionAndKeyOrder)
{
  PlayerSave* save = BootSave();
  // SaveAll writes both sections first, which fixes PRIVACY ahead of PROGRESS. The setter after it
  // then has to replace PROGRESS in place, and the non-ASCII name shows that UTF-8 is stored
  // unescaped.
  save->SaveAll(false);
  // A setter rewrites its own section where it stands.
  Progress().SetPlayerName("Zoë");
  const std::string bytes = ReadFileBytes(SavePath());
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const std::string base64 = bytes.substr(3);
  EXPECT_TRUE(std::regex_match(base64, std::regex("[A-Za-z0-9+/]+={0,2}")));
  EXPECT_EQ(base64.size() % 4, 0U);
  std::string plain;
  ASSERT_TRUE(SecurityHelpers::Dencrypt(base64, plain));
  // Bit 62 marks the time as UTC in the binary date form, so the expected text is
  // 639028224000000000 + 4611686018427387904 = 5250714242427387904. It appears twice, under "lp"
  // and "ldr".
  const std::string t = std::to_string(NEW_YEAR_2026);
  EXPECT_EQ(plain, R"({"PRIVACY":{"v":1,"d":{"id":")" + Privacy().UserID() +
                       R"(","r":0,"v":0,"t":0,"a":3,"ta":0,"c":3,"ln":0}},)"
                       R"("PROGRESS":{"v":1,"d":{"vib":true,"ie":true,"cl":1,"n":"Zoë","scm":2,"co":10,)"
                       R"("lcbsize":1,"lcspeed":1,"lboost":1,"k":2,"ucms":"[2]","rate":"[]","lp":)" +
                       t + R"(,"ldr":)" + t + "}}}");
}

TEST_F(PlayerSaveTest, AForeignSectionSurvivesEverySave)
{
  const Json foreign = Json::parse(R"({"x":[1,2,{"y":"z"}]})");
  // The file must exist before the boot, since the foreign section has to be picked up by the load
  // in order to be written back by the three saves below.
  WriteSave(Json{{"EXTRA", foreign}});
  BootSave();
  Progress().SetVibration(false);
  Progress().IncreaseLevel();
  Privacy().SetTermsAgreed(1);
  const Json save = ReadSave();
  EXPECT_EQ(save.at("EXTRA"), foreign);
  EXPECT_EQ(save.at("PROGRESS").at("d").at("cl"), 2);
  EXPECT_FALSE(save.at("PROGRESS").at("d").at("vib").get<bool>());
}

TEST_F(PlayerSaveTest, AMalformedSectionKeepsItsDefaultsWhileTheOtherLoads)
{
  // Each section breaks the outer shape in one way: "v" is a string, "d" is an array, "v" is
  // missing. Where 99 is offered as coins it must not be taken, so the count stays at the default
  // 10.
  const char* progressSections[] = {R"({"v":"1","d":{"co":99}})", R"({"v":1,"d":[99]})", R"({"d":{"co":99}})"};
  for (const char* section : progressSections)
  {
    SCOPED_TRACE(section);
    Json save = {{"PRIVACY", {{"v", 1}, {"d", {{"id", "0123456789abcdef0123456789abcdef"}}}}},
                 {"PROGRESS", Json::parse(section)}};
    WriteSave(save);
    // The owner is booted on the first pass only; later passes reuse it, and LoadAll makes it read
    // the file just written.
    PlayerSave* owner = Singleton<PlayerSave>::TryGet() != nullptr ? Singleton<PlayerSave>::TryGet() : BootSave();
    owner->LoadAll();
    EXPECT_EQ(Progress().Coins(), 10);
    EXPECT_EQ(Privacy().UserID(), "0123456789abcdef0123456789abcdef");
  }
}

TEST_F(PlayerSaveTest, KeyKindsFollowTheAcceptanceTable)
{
  // A Long stored as a small integer reads; an Int stored as a string keeps its default.
  WriteSave(Json::parse(R"({"PROGRESS":{"v":1,"d":{"co":"12","cl":4,"lp":5}}})"));
  BootSave();
  EXPECT_EQ(Progress().Coins(), 10);
  EXPECT_EQ(Progress().Level(), 4);
  EXPECT_EQ(Progress().LastPlayed().Timestamp.Ticks(), 5);
  // A mismatch is logged with the stored value as JSON, quotes included, and an absent key is
  // reported the same way with a placeholder. Neither stops the other keys from loading: "cl"
  // still gives 4.
  EXPECT_TRUE(m_log->Contains(R"(Key 'co' declared as 'Int', but json doesn't match '"12"')"));
  EXPECT_TRUE(m_log->Contains("Key 'n' declared as 'String', but json doesn't match '[key not found]'"));
}

TEST_F(PlayerSaveTest, ASaveWhileDisabledIsDoneOnceForcedWhenFocusIsLost)
{
  PlayerSave* save = BootSave();
  // With saving off, a setter changes memory and marks a save as pending. Two changes leave one
  // pending save, not a queue of two.
  save->SetSaveEnabled(false);
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  Progress().SetVibration(false);
  Progress().IncreaseLevel();
  EXPECT_EQ(saved.count, 0);
  EXPECT_TRUE(save->IsPendingSave());
  EXPECT_TRUE(m_log->Contains("Save required for PROGRESS - pending"));
  EXPECT_FALSE(std::filesystem::exists(SavePath()));

  Engine().SendApplicationFocus(false);
  EXPECT_EQ(saved.count, 1);
  EXPECT_FALSE(save->IsPendingSave());
  EXPECT_FALSE(save->IsSaveEnabled());  // forced, not switched on
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("cl"), 2);
  // The first loss of focus used up the pending save, so a second one has nothing to write and the
  // count stays at 1.
  Engine().SendApplicationFocus(false);
  EXPECT_EQ(saved.count, 1);
}

TEST_F(PlayerSaveTest, TwoSavesWhileDisabledThenEnablingGiveOneSaveAll)
{
  PlayerSave* save = BootSave();
  save->SetSaveEnabled(false);
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  Progress().SetVibration(false);
  Privacy().SetTermsAgreed(2);
  // Clearing the log here drops the "pending" lines of the two setters, so the counts below cover
  // only what enabling does.
  m_log->Clear();
  save->SetSaveEnabled(true);
  // Two sections were changed, yet the event comes once: the pending work is done as one save of
  // everything, not one for each datastore.
  EXPECT_EQ(saved.count, 1);
  EXPECT_EQ(m_log->Count("Executing pending saves"), 1);
  EXPECT_EQ(m_log->Count("**** SAVEDATA ****"), 1);
  const Json file = ReadSave();
  EXPECT_FALSE(file.at("PROGRESS").at("d").at("vib").get<bool>());
  EXPECT_EQ(file.at("PRIVACY").at("d").at("v"), 2);
}

TEST_F(PlayerSaveTest, SavingIsOffWhileTheGameRunsAndCoinsAreWrittenWhenItStops)
{
  BootSave();
  SignalCounter<PlayerSave*> saved(GlobalEvents::OnPlayerSaved);
  // The game-running signal switches saving off on true and on again on false, and the change back
  // carries out the pending save. The coins go 10 + 150 - 60 = 100, and only that final figure
  // reaches the file.
  GlobalEvents::OnSignalGameRunning.Invoke(true);
  Progress().CollectCoins(150, "race");
  EXPECT_TRUE(Progress().SpendCoins(60));
  EXPECT_EQ(saved.count, 0);
  GlobalEvents::OnSignalGameRunning.Invoke(false);
  EXPECT_EQ(saved.count, 1);
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("co"), 100);
}

TEST_F(PlayerSaveTest, QuittingWithAPendingSaveWritesIt)
{
  BootSave();
  GlobalEvents::OnSignalGameRunning.Invoke(true);
  Progress().CollectCoins(40, "race");
  Engine().Quit();
  EXPECT_TRUE(m_log->Contains("[WARN] [PlayerSave]: Application Quitting with pending saves"));
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("co"), 50);
  // The event outlives the save owner, so quitting must also unsubscribe it; a listener left
  // behind would be called after its owner is gone. The coins written above are 10 + 40 = 50.
  EXPECT_EQ(GlobalEvents::OnSignalGameRunning.NumListeners(), 0);
}

// The real file system, except that renaming onto the save file fails.
class RefusingRename : public PosixFileSystem
{
 public:
  bool refuse = false;
  int Rename(const std::string& _from, const std::string& _to) override
  {
    // EROFS is what gives the "Read-only file system" text expected in the log. While refuse is
    // set every rename fails, so the new bytes are already in a temporary file when the save
    // breaks off.
    return refuse ? EROFS : PosixFileSystem::Rename(_from, _to);
  }
};

// The level runs from 1 to 2 on disk, then to 3 in memory only, because the rename is refused.
// Once renames work again the next save writes 4, so the failed step is carried along and not
// lost.
TEST_F(PlayerSaveTest, AFailedWriteLeavesThePreviousFileAndTheDataInMemory)
{
  RefusingRename fs;
  BootSave(&fs);
  Progress().IncreaseLevel();
  const std::string before = ReadFileBytes(SavePath());
  fs.refuse = true;
  Progress().IncreaseLevel();
  EXPECT_EQ(ReadFileBytes(SavePath()), before);
  EXPECT_EQ(Progress().Level(), 3);
  EXPECT_TRUE(m_log->Contains("[ERR] [PlayerSave]: Failed to save to disk: '" + SavePath() +
                              "' - [rename: Read-only file system]"));
  // No temporary file is left beside it.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(Dir()))
  {
    ++entries;
  }
  // Exactly one entry, the save file itself: the failed save has to remove its temporary file.
  EXPECT_EQ(entries, 1);
  fs.refuse = false;
  Progress().IncreaseLevel();
  EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("cl"), 4);
}

TEST_F(PlayerSaveTest, AnUnreadableFileIsKeptAsideBeforeTheFirstSave)
{
  std::string notJson;
  ASSERT_TRUE(SecurityHelpers::Encrypt("{\"PROGRESS\":", notJson));
  const std::string foreignKey = std::string(TextEncoding::UTF8_BOM) + "q83vEjRWeJCrze8SNFZ4kA==";
  // Each case fails at a later stage of loading: text that is not base64, well-formed base64 that
  // does not give a readable save, and a proper encryption of JSON that is cut short.
  const std::string cases[] = {"not base64 at all!", foreignKey, std::string(TextEncoding::UTF8_BOM) + notJson};
  for (const std::string& bytes : cases)
  {
    SCOPED_TRACE(bytes);
    // The kept file's name holds the time to the second, which is the same for every case here, so
    // the folder is emptied to keep one case's file from standing in for the next one's.
    std::filesystem::remove_all(Dir());
    std::filesystem::create_directories(Dir());
    WriteFileBytes(bytes);
    PlayerSave* save = Singleton<PlayerSave>::TryGet() != nullptr ? Singleton<PlayerSave>::TryGet() : BootSave();
    m_log->Clear();
    save->LoadAll();
    EXPECT_TRUE(m_log->Contains("[ERR] [PlayerSave]: Failed to load: '" + SavePath() + "' - ["));
    // From the second case on, the record still holds 10 + 5 + 5 = 20 coins from the case before,
    // so this also shows that a failed load puts the defaults back.
    EXPECT_EQ(Progress().Coins(), 10);
    // Loading alone must not touch the bad file; it is moved only when a save is about to take its
    // place.
    EXPECT_EQ(ReadFileBytes(SavePath()), bytes);

    Progress().CollectCoins(5, "");
    const std::string kept = SavePath() + ".unreadable-20260101000000";
    EXPECT_EQ(ReadFileBytes(kept), bytes);
    EXPECT_TRUE(m_log->Contains("[WARN] [PlayerSave]: Unreadable save file kept as '" + kept + "'"));
    EXPECT_EQ(ReadSave().at("PROGRESS").at("d").at("co"), 15);
    // Only the first save moves a file aside.
    Progress().CollectCoins(5, "");
    EXPECT_EQ(m_log->Count("Unreadable save file kept as"), 1);
  }
}

TEST_F(PlayerSaveTest, RegistrationLookupsAndTheDiagnosticString)
{
  PlayerSave* save = BootSave();
  // A type can be registered once. The refused Add returns null and leaves the two existing
  // datastores in place.
  EXPECT_EQ(save->Add<DSPrivacy>(), nullptr);
  EXPECT_TRUE(m_log->Contains("A datastore with the base type has already been registered: DSPrivacy ['PRIVACY']"));
  EXPECT_EQ(save->Datastores().size(), 2U);
  // Lookups accept a base type, so Datastore matches whatever is registered. The reverse does not
  // hold: DSOther derives from DSPrivacy, but the registered DSPrivacy is not a DSOther, so Get
  // finds none.
  EXPECT_TRUE(save->Has<Datastore>());

  EXPECT_EQ(save->Get<DSOther>(), nullptr);
  EXPECT_TRUE(m_log->Contains("Requested an unknown/unregistered Data store! [DSOther]"));

  const std::string text = save->GetSaveString();
  // rfind with position 0 tests for a prefix. Each section takes one line that ends in a newline,
  // hence exactly two newlines in the whole text.
  EXPECT_EQ(text.rfind("[PRIVACY]: {\"v\":1,\"d\":{\"id\":", 0), 0U) << text;
  const size_t progress = text.find("\n[PROGRESS]: {\"v\":1,\"d\":{\"vib\":true");
  ASSERT_NE(progress, std::string::npos) << text;
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST_F(PlayerSaveTest, DatastoreWithoutOwnerRefusesToSave)
{
  // Built directly rather than through Add, this datastore has no owner to write through; Save
  // must log that and return instead of following a null pointer.
  DSPrivacy loose;
  loose.Save();
  EXPECT_TRUE(m_log->Contains("[ERR] [Datastore]: Player not set before saving! ['DSPrivacy', PRIVACY]"));
}
}  // namespace

namespace
{
TEST_F(PlayerSaveTest, TheSaveOwnerIsNeverCreatedOnDemand)
{
  // Singleton<PlayerSave> is the slot of an abstract base: without a scene's owner there
  // is nothing to make, so the lookup reports and finds none.
  EXPECT_EQ(Morvel::Singleton<Morvel::PlayerSave>::Get(true), nullptr);
  EXPECT_TRUE(m_log->Contains("Cannot create an instance for Singleton [PlayerSave]"));
  Morvel::PlayerSave* save = BootSave();
  // The same call succeeds once a scene has brought its owner, and returns that very object.
  EXPECT_EQ(Morvel::Singleton<Morvel::PlayerSave>::Get(true), save);
}
}  // namespace
