#pragma once
// PlayerSave: the save owner. It holds the datastores (sections of the save file) and the
// JSON mirror of the whole file; it loads the file into the datastores and writes it
// back, whole, whenever a datastore asks.
//
// The mirror is the parsed file: saving replaces only the sections of registered
// datastores, so a section this build does not know survives every save. Writes replace
// the file atomically; a failed write leaves the previous file as it was. A file that
// was read whole but cannot be decoded, decrypted or parsed is not overwritten: before
// the first save after such a load it is renamed to
// "info.dat.unreadable-<UTC yyyyMMddHHmmss>" and kept. A file that could not be read at
// all (refused, an I/O error, gone between look and read), or a run without the save
// cipher, says nothing about the save: such a run stops saving and leaves the file as
// it is.
//
// While saving is switched off (the race is running) requests collapse into one pending
// save, carried out when saving is switched on again, forced when the application loses
// focus, and forced at quit.
//
// Reached from anywhere as Singleton<PlayerSave>, whatever the concrete owner.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "core/TypeNames.h"
#include "data/AtomicFile.h"
#include "data/Datastore.h"
#include "data/FileSystem.h"
#include "data/SaveEncoder.h"

namespace Morvel
{
class PlayerSave : public Singleton<PlayerSave>
{
 public:
  using Json = nlohmann::ordered_json;

  static constexpr const char* FILENAME = "info.dat";

  // What the last attempt to write the file came to.
  enum class eWriteResult
  {
    None,  // nothing written yet this run
    Written,
    WrittenNotDurable,  // in place, but the folder entry may not survive a power cut
    NotWritten,
  };

  void LoadAll();
  void SaveAll(bool _force);
  void Save(Datastore& _datastore);
  void SetSaveEnabled(bool _isSaveEnabled);
  virtual void Reset();
  bool TryDeleteFile();
  // For each datastore: "[id]: section" and a line break, serialised now.
  virtual std::string GetSaveString();

  bool IsLoaded() const { return m_isLoaded; }
  bool IsSaveEnabled() const { return m_isSaveEnabled; }
  bool IsPendingSave() const { return m_isPendingSave; }
  // Carries out the pending save, if any (forced: also while saving is switched off).
  void SavePendingSaves(bool _force);
  // Before the run ends: carries out the pending save (also while saving is switched off)
  // and says why the player's progress is not on disk; none when it is, or when nothing
  // was ever asked to be saved.
  std::optional<std::string> FlushBeforeExit();
  eWriteResult LastWriteResult() const { return m_lastWriteResult; }
  // Why the last write was not written, or not durably; empty otherwise.
  const std::string& LastWriteError() const { return m_lastWriteError; }
  // Set by a load that could not read the file (or had no cipher): this run writes nothing.
  bool IsSavingStopped() const { return !m_savingStoppedReason.empty(); }
  const std::string& SavingStoppedReason() const { return m_savingStoppedReason; }
  // The data folder + "/" + FILENAME.
  std::string GetPath() const;
  const Json& GetJsonProgress() const { return m_jsonProgress; }
  const std::vector<std::unique_ptr<Datastore>>& Datastores() const { return m_datastores; }

  // Tests and tools swap the file operations; none returns to the real ones.
  void SetFileSystem(IFileSystem* _fileSystem);

  template <class T>
  bool Has() const
  {
    return Find<T>() != nullptr;
  }
  template <class T>
  T* Add()
  {
    return Add<T>(std::make_unique<T>());
  }
  template <class T>
  T* Add(std::unique_ptr<T> _ds);
  template <class T>
  T* Get() const;

 protected:
  void OnAwake() override;
  void OnStart() override {}
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool _focused) override;

  virtual void AddDataStores() = 0;

 private:
  template <class T>
  T* Find() const
  {
    for (const auto& ds : m_datastores)
    {
      if (auto* found = dynamic_cast<T*>(ds.get()))
      {
        return found;
      }
    }
    return nullptr;
  }

  void LoadFile(const std::string& _path);
  void ReportLoadFailure(const std::string& _path, const std::string& _message);
  void StopSaving(const std::string& _path, const std::string& _reason);
  void LoadDatastores();
  void SaveIntoMirror(Datastore& _datastore);
  // The path of the file, in m_path.
  const std::string& CurrentPath();
  void PrepareWrites();
  // Writes the mirror; the outcome is logged and kept in m_lastWriteResult.
  void SaveToDisk();
  eWriteResult TrySaveToDisk();
  // False when an unreadable file is still in the way.
  bool KeepUnreadableFileAside(const std::string& _path);

  Json m_jsonProgress;
  std::string m_tmpLoadData;
  // Kept from one save to the next, so that a save in the middle of a race allocates
  // nothing: the path, the encoder's buffers and the temporary file's paths.
  std::string m_path;
  SaveEncoder m_encoder;
  AtomicFile::Scratch m_fileScratch;
  std::vector<std::unique_ptr<Datastore>> m_datastores;
  bool m_isLoaded = false;
  bool m_isSaveEnabled = true;
  bool m_isPendingSave = false;
  // The file on disk held a save this run could not read: keep it before overwriting.
  bool m_unreadableFileOnDisk = false;
  std::string m_savingStoppedReason;
  eWriteResult m_lastWriteResult = eWriteResult::None;
  std::string m_lastWriteError;
  IFileSystem* m_fileSystem = nullptr;
};

template <class T>
T* PlayerSave::Add(std::unique_ptr<T> _ds)
{
  if (const T* existing = Find<T>())
  {
    DebugUtils::Assert(false,
                       "A datastore with the base type has already been registered: " +
                           std::string(existing->GetTypeName()) + " ['" + existing->GetId() + "']",
                       this);
    return nullptr;
  }
  if (!DebugUtils::VerifyNotNull(_ds.get(), this))
  {
    return nullptr;
  }
  T* added = _ds.get();
  added->SetPlayer(this);
  m_datastores.push_back(std::move(_ds));
  return added;
}

template <class T>
T* PlayerSave::Get() const
{
  T* found = Find<T>();
  if (found == nullptr)
  {
    DebugUtils::Assert(false, "Requested an unknown/unregistered Data store! [" + TypeNames::SimpleNameOf<T>() + "]",
                       this);
  }
  return found;
}
}  // namespace Morvel
