#pragma once
// A fresh run for save-file tests: its own engine (manual clock at 2026-01-01 00:00 UTC),
// an empty data folder, no signal listeners, no registered managers, every log line
// recorded. BootSave places the boot scene's save owner and game settings as the game
// does: the save owner wakes (registers its datastores and loads) first.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/DSGameProgress.h"
#include "data/DSPrivacy.h"
#include "data/DataFolder.h"
#include "data/SaveFileCodec.h"
#include "data/SingletonGamePlayerSave.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameSettings.h"
#include "support/LogRecorder.h"
#include "support/ScopedStaticState.h"

namespace TestSupport
{
class SaveFixture : public ::testing::Test
{
 protected:
  using Json = nlohmann::ordered_json;

  SaveFixture()
  {
    static int counter = 0;
    m_dir = std::filesystem::temp_directory_path() /
            ("cannonhill-save-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
    DataFolder::SetOverride(m_dir.string());
    ResetStatics();
  }
  ~SaveFixture() override
  {
    m_engine.reset();
    ResetStatics();
    DataFolder::SetOverride(std::nullopt);
    std::filesystem::remove_all(m_dir);
  }

  static void ResetStatics()
  {
    ScopedStaticState<Morvel::Singleton<Morvel::PlayerSave>, Morvel::SingletonGameSettings>::Reset();
    Morvel::SingletonGameSettings::CAR_MODELINFO.clear();
  }

  Platform::Engine& Engine() { return *m_engine; }
  // The next run of the game: a new engine, nothing registered, the same data folder.
  void RestartGame()
  {
    m_engine->Quit();
    m_engine.reset();
    ResetStatics();
    m_engine = std::make_unique<Platform::Engine>();
  }
  Platform::ManualClock& Clock() { return dynamic_cast<Platform::ManualClock&>(m_engine->Clock()); }
  std::string SavePath() const { return (m_dir / "info.dat").string(); }
  const std::filesystem::path& Dir() const { return m_dir; }

  // The boot scene's save owner and game settings; _fs replaces the file operations
  // before the owner wakes.
  Morvel::SingletonGamePlayerSave* BootSave(IFileSystem* _fs = nullptr)
  {
    Platform::Scene& boot = m_engine->Scenes().CreateScene("Bootstrap");
    Platform::GameObject& object = boot.CreateGameObject("Save");
    object.SetActive(false);
    m_save = object.AddComponent<Morvel::SingletonGamePlayerSave>();
    m_save->SetFileSystem(_fs);
    object.SetActive(true);
    Platform::GameObject& settings = boot.CreateGameObject("Settings");
    m_settings = settings.AddComponent<Morvel::SingletonGameSettings>();
    return m_save;
  }
  Morvel::DSGameProgress& Progress() { return *m_save->Get<Morvel::DSGameProgress>(); }
  Morvel::DSPrivacy& Privacy() { return *m_save->Get<Morvel::DSPrivacy>(); }
  Morvel::SingletonGameSettings& Settings() { return *m_settings; }

  void WriteFileBytes(const std::string& _bytes)
  {
    std::ofstream out(SavePath(), std::ios::binary | std::ios::trunc);
    out << _bytes;
  }
  void WriteSave(const Json& _save) { WriteFileBytes(*Morvel::SaveFileCodec::Encode(_save)); }
  std::string ReadFileBytes(const std::string& _path) const
  {
    std::ifstream in(_path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Json ReadSave() const
  {
    const auto decoded = Morvel::SaveFileCodec::Decode(ReadFileBytes(SavePath()));
    EXPECT_EQ(decoded.status, Morvel::SaveFileCodec::eDecodeStatus::Ok) << decoded.error;
    return decoded.save;
  }

  ScopedLogRecorder m_log;

 private:
  std::filesystem::path m_dir;
  std::unique_ptr<Platform::Engine> m_engine = std::make_unique<Platform::Engine>();
  Morvel::SingletonGamePlayerSave* m_save = nullptr;
  Morvel::SingletonGameSettings* m_settings = nullptr;
};

// Counts the raises of a payload-carrying signal while it lives.
template <class T>
class SignalCounter
{
 public:
  explicit SignalCounter(Morvel::Signal<T>& _signal) : m_signal(_signal) { m_signal.Register(Listener()); }
  ~SignalCounter() { m_signal.Unregister(Listener()); }
  int count = 0;
  T last{};

 private:
  Morvel::SignalDelegate<T> Listener()
  {
    return Morvel::SignalDelegate<T>::FromFunction(this, "count",
                                                   [this](const T& _payload)
                                                   {
                                                     ++count;
                                                     last = _payload;
                                                   });
  }
  Morvel::Signal<T>& m_signal;
};
}  // namespace TestSupport
