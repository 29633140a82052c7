/*
 * Keeps the player's progress in step with one file on disk. Loading resets the datastores,
 * decodes the file into a JSON mirror and hands each datastore its section; saving goes the other
 * way, from datastore to mirror to encoder to atomic replace. Two states guard the file: a stop
 * reason blocks writing for the run, and the unreadable flag makes the next write move the old
 * file aside first. A load must come before any save, and requests made while saving is off leave
 * just one pending flag.
 */
#include "data/PlayerSave.h"

#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

#include "core/GlobalEvents.h"
#include "data/AtomicFile.h"
#include "data/DataFolder.h"
#include "data/SaveFileCodec.h"
#include "data/SecurityHelpers.h"

namespace Morvel
{
namespace
{
// Created on first use and shared by every owner that has no file system of its own set.
IFileSystem& RealFileSystem()
{
  static PosixFileSystem fs;
  return fs;
}

const char* const SAVE_BEFORE_LOAD = "Attempting to save before any load. This is not allowed";
}  // namespace

// The pointer is held, not owned, so the object must outlive its use here.
void PlayerSave::SetFileSystem(IFileSystem* _fileSystem) { m_fileSystem = _fileSystem; }

std::string PlayerSave::GetPath() const { return DataFolder::Path() + "/" + FILENAME; }

// Rebuilds the path in m_path to reuse its storage, where GetPath makes a new string. The next
// call rewrites the string behind the returned reference.
const std::string& PlayerSave::CurrentPath()
{
  DataFolder::PathInto(m_path);
  m_path += '/';
  m_path += FILENAME;
  return m_path;
}

void PlayerSave::OnAwake()
{
  m_isSaveEnabled = true;
  // Datastores must be registered before the load, since LoadDatastores visits only those already
  // in the list.
  AddDataStores();
  LoadAll();
}

void PlayerSave::LoadAll()
{
  // From here on saves pass their load check, even if the file proves missing or unreadable.
  m_isLoaded = true;
  for (const auto& ds : m_datastores)
  {
    // Defaults come first, so a datastore whose section is absent from the file does not keep
    // values from an earlier load.
    ds->Reset();
  }
  DebugUtils::Log("**** LOADDATA ****", this);
  IFileSystem& fs = m_fileSystem != nullptr ? *m_fileSystem : RealFileSystem();
  const std::string path = GetPath();
  // Left by a run that died while writing; the real file was never touched by it. A
  // write in flight of another process is left alone.
  AtomicFile::RemoveStaleTemporaries(fs, path);
  // Both guards are cleared before the checks below can set them, so a repeated load judges the
  // file afresh and can lift an earlier stop.
  m_unreadableFileOnDisk = false;
  m_savingStoppedReason.clear();
  if (!SecurityHelpers::IsReady())
  {
    StopSaving(path, "the save cipher is unavailable: " + SecurityHelpers::SetupError());
  }
  else if (fs.Exists(path))
  {
    LoadFile(path);
  }
  PrepareWrites();
  DebugUtils::Log("****", this);
  GlobalEvents::OnPlayerLoaded.Invoke(this);
}

void PlayerSave::PrepareWrites()
{
  // Sized now for the file just read, so that the first save of a race (a coin won)
  // already finds its path, its temporary path and the encoder's buffers in place.
  AtomicFile::Prepare(CurrentPath(), m_fileScratch);
  if (SecurityHelpers::IsReady())
  {
    // The conditional yields a temporary, so the mirror is copied here, once per load.
    // TrySaveToDisk chooses between two calls instead to avoid that copy on each save.
    m_encoder.Prepare(m_jsonProgress.is_object() ? m_jsonProgress : Json::object());
  }
}

void PlayerSave::LoadFile(const std::string& _path)
{
  IFileSystem& fs = m_fileSystem != nullptr ? *m_fileSystem : RealFileSystem();
  m_tmpLoadData.clear();
  std::string bytes;
  if (const int error = fs.ReadFile(_path, bytes); error != 0)
  {
    // Not read is not unreadable: the file may hold the player's whole progress.
    const std::string reason = std::string("read: ") + std::strerror(error);
    DebugUtils::LogError("Failed to load: '" + _path + "' - [" + reason + "]", this);
    StopSaving(_path, "the save file could not be read (" + std::string(std::strerror(error)) + ")");
    return;
  }
  SaveFileCodec::Decoded decoded = SaveFileCodec::Decode(bytes);
  if (decoded.status == SaveFileCodec::eDecodeStatus::NoCipher)
  {
    // Without a cipher the contents cannot be judged, so the file is not marked unreadable and
    // will not be moved aside.
    StopSaving(_path, decoded.error);
    return;
  }
  if (decoded.status == SaveFileCodec::eDecodeStatus::Unreadable)
  {
    // The mirror keeps its previous value; every datastore keeps its defaults.
    ReportLoadFailure(_path, decoded.error);
    return;
  }
  // The whole parsed file becomes the mirror, including sections that no registered datastore
  // claims.
  m_jsonProgress = std::move(decoded.save);
  LoadDatastores();
}

void PlayerSave::ReportLoadFailure(const std::string& _path, const std::string& _message)
{
  // Saving goes on after this failure, unlike after StopSaving; the flag only makes the next write
  // call KeepUnreadableFileAside first.
  m_unreadableFileOnDisk = true;
  DebugUtils::LogException(std::runtime_error(_message), this);
  DebugUtils::LogError("Failed to load: '" + _path + "' - [" + _message + "]", this);
}

void PlayerSave::StopSaving(const std::string& _path, const std::string& _reason)
{
  // The reason doubles as the flag: IsSavingStopped tests whether it is empty, so callers must
  // pass some text.
  m_savingStoppedReason = _reason;
  DebugUtils::LogError("Saving is stopped for this run, and '" + _path + "' is left as it is: " + _reason +
                           ". Progress made now is kept in memory only.",
                       this);
}

void PlayerSave::LoadDatastores()
{
  for (const auto& ds : m_datastores)
  {
    const std::string id = ds->GetId();
    DebugUtils::Log("[DS] Loading: " + id, this);
    const auto member = m_jsonProgress.find(id);
    // A section that is absent or not an object is skipped, leaving that datastore as Reset left
    // it.
    if (member == m_jsonProgress.end() || !member->is_object())
    {
      DebugUtils::Log("[DS] " + id + " not found to load", this);
      continue;
    }
    // Caught per datastore, so one bad section does not keep the following ones from loading.
    try
    {
      ds->Load(*member);
    }
    catch (const std::exception& e)
    {
      DebugUtils::LogException(e, this);
      DebugUtils::LogError("Failed to load " + id + " - [" + e.what() + "]", this);
    }
  }
}

void PlayerSave::SaveAll(bool _force)
{
  if (!DebugUtils::Assert(m_isLoaded, SAVE_BEFORE_LOAD, this))
  {
    return;
  }
  if (!m_isSaveEnabled && !_force)
  {
    DebugUtils::Log("SaveAll required - pending", this);
    // Only the fact that a save is due is kept. Ten requests during a race end in one SaveAll.
    m_isPendingSave = true;
    return;
  }
  DebugUtils::Log("**** SAVEDATA ****", this);
  for (const auto& ds : m_datastores)
  {
    SaveIntoMirror(*ds);
  }
  SaveToDisk();
  DebugUtils::Log("****", this);
  // Invoked whatever the write came to; a listener that needs the outcome must ask
  // LastWriteResult.
  GlobalEvents::OnPlayerSaved.Invoke(this);
}

// Refreshes just this datastore's section but still writes the whole file. Changes in other
// datastores that have not been saved into the mirror are not part of it.
void PlayerSave::Save(Datastore& _datastore)
{
  if (!DebugUtils::Assert(m_isLoaded, SAVE_BEFORE_LOAD, this))
  {
    return;
  }
  // Coins won mid-race come here: the lines are made only when they are written.
  const bool logged = DebugUtils::IsLogged(DebugUtils::eLogLevel::Info);
  if (!m_isSaveEnabled)
  {
    if (logged)
    {
      DebugUtils::Log("Save required for " + _datastore.GetId() + " - pending", this);
    }
    // Which datastore asked is not remembered; the pending save later covers them all.
    m_isPendingSave = true;
    return;
  }
  if (logged)
  {
    DebugUtils::Log("**** SAVEDATA [" + std::string(_datastore.GetTypeName()) + "] ****", this);
  }
  SaveIntoMirror(_datastore);
  SaveToDisk();
  DebugUtils::Log("****", this);
  GlobalEvents::OnPlayerSaved.Invoke(this);
}

void PlayerSave::SaveIntoMirror(Datastore& _datastore)
{
  const std::string id = _datastore.GetId();
  // Lets the datastore bring its data up to date before the section is taken from it.
  _datastore.UpdateData();
  const auto existing = m_jsonProgress.is_object() ? m_jsonProgress.find(id) : m_jsonProgress.end();
  const Json* section = nullptr;
  if (existing != m_jsonProgress.end())
  {
    // Written where it stands: a section of the same shape takes no new values.
    section = _datastore.SaveInto(*existing) ? &*existing : nullptr;
  }
  else if (std::optional<Json> made = _datastore.Save(Json()))
  {
    // Indexing turns a mirror that is still null, as before the first save of a new player, into
    // an object.
    section = &(m_jsonProgress[id] = std::move(*made));
  }
  if (section != nullptr)
  {
    if (DebugUtils::IsLogged(DebugUtils::eLogLevel::Info))
    {
      // The section is the player's data: its size is logged, not its text.
      DebugUtils::Log(fmt::format("[DS] {}: [{} bytes]", id, m_encoder.JsonText(*section).size()), this);
    }
    return;
  }
  DebugUtils::Log("[DS] " + id + ": nothing to write", this);
  if (existing != m_jsonProgress.end())
  {
    DebugUtils::Log("[DS] " + id + ": removing pre-existing key", this);
    // The datastore has nothing to store, so its old section goes too; otherwise the next load
    // would bring back outdated values.
    m_jsonProgress.erase(id);
  }
}

void PlayerSave::SaveToDisk()
{
  // One atomic attempt: the previous file stays whole until the new one is in place,
  // so there is nothing to delete and nothing to retry.
  m_lastWriteError.clear();
  // The error text was emptied first, so result and text describe the same attempt and a clean
  // write leaves no old message.
  m_lastWriteResult = TrySaveToDisk();
}

PlayerSave::eWriteResult PlayerSave::TrySaveToDisk()
{
  IFileSystem& fs = m_fileSystem != nullptr ? *m_fileSystem : RealFileSystem();
  const std::string& path = CurrentPath();
  if (DebugUtils::IsLogged(DebugUtils::eLogLevel::Info))
  {
    DebugUtils::Log("Save to File: '" + path + "'", this);
  }
  // Tested before the unreadable file is handled, so a stopped run neither renames nor replaces
  // anything.
  if (IsSavingStopped())
  {
    m_lastWriteError = "saving is stopped for this run: " + m_savingStoppedReason;
    DebugUtils::LogWarning("Save not written to '" + path + "': " + m_lastWriteError, this);
    return eWriteResult::NotWritten;
  }
  // Must come before the replace, which would overwrite the unreadable file.
  if (!KeepUnreadableFileAside(path))
  {
    return eWriteResult::NotWritten;
  }
  // Encoded where it stands, in the encoder's kept buffers: a copy of the mirror would
  // walk every foreign section too.
  const std::string* bytes =
      m_jsonProgress.is_object() ? m_encoder.Encode(m_jsonProgress) : m_encoder.Encode(Json::object());
  if (bytes == nullptr)
  {
    m_lastWriteError = "the save cipher is unavailable";
    DebugUtils::LogError("Save not written to '" + path + "': " + m_lastWriteError, this);
    return eWriteResult::NotWritten;
  }
  std::string error;
  bool durable = false;
  if (!AtomicFile::Replace(fs, path, *bytes, error, &durable, m_fileScratch))
  {
    m_lastWriteError = error;
    DebugUtils::LogException(std::runtime_error(error), this);
    DebugUtils::LogError("Failed to save to disk: '" + path + "' - [" + error + "]", this);
    return eWriteResult::NotWritten;
  }
  // The new file is in place, yet the error text is filled: it tells why the replacement may not
  // last. This counts as written, with a warning.
  if (!durable)
  {
    m_lastWriteError = error;
    DebugUtils::LogWarning("Saved to '" + path + "', but a power cut may still undo it - [" + error + "]", this);
    return eWriteResult::WrittenNotDurable;
  }
  return eWriteResult::Written;
}

bool PlayerSave::KeepUnreadableFileAside(const std::string& _path)
{
  if (!m_unreadableFileOnDisk)
  {
    return true;
  }
  IFileSystem& fs = m_fileSystem != nullptr ? *m_fileSystem : RealFileSystem();
  // The file may have gone since the load, for instance through TryDeleteFile; then there is
  // nothing to keep.
  if (!fs.Exists(_path))
  {
    m_unreadableFileOnDisk = false;
    return true;
  }
  std::string error;
  const std::optional<std::string> keptAt = SaveFileCodec::MoveAside(fs, _path, error);
  if (!keptAt)
  {
    // Writing now would destroy the only copy of what the player had.
    m_lastWriteError = "the unreadable save file could not be kept aside - [" + error + "]";
    DebugUtils::LogError(
        "Save not written: the unreadable save file '" + _path + "' could not be kept aside - [" + error + "]", this);
    return false;
  }
  // Cleared only once the move has succeeded, so a failed move blocks this save and is tried again
  // at the next.
  m_unreadableFileOnDisk = false;
  DebugUtils::LogWarning("Unreadable save file kept as '" + *keptAt + "'", this);
  return true;
}

// Removes only the file. Mirror and datastores keep their contents, so a later save writes the
// progress out again.
bool PlayerSave::TryDeleteFile()
{
  IFileSystem& fs = m_fileSystem != nullptr ? *m_fileSystem : RealFileSystem();
  const std::string path = GetPath();
  DebugUtils::Log("Deleting File: '" + path + "'", this);
  const int error = fs.Unlink(path);
  // A file that was not there counts as deleted, since the wanted state is reached.
  if (error != 0 && error != ENOENT)
  {
    const std::string message = std::strerror(error);
    DebugUtils::LogException(std::runtime_error(message), this);
    DebugUtils::LogError("Failed to delete from disk: '" + path + "' - [" + message + "]", this);
    return false;
  }
  return true;
}

void PlayerSave::SetSaveEnabled(bool _isSaveEnabled)
{
  // Set before the pending save runs, because the unforced SaveAll would otherwise just mark
  // itself pending again.
  m_isSaveEnabled = _isSaveEnabled;
  if (_isSaveEnabled)
  {
    SavePendingSaves(false);
  }
}

void PlayerSave::SavePendingSaves(bool _force)
{
  if (!m_isPendingSave)
  {
    return;
  }
  DebugUtils::Log("Executing pending saves", this);
  // Cleared before the call, not after: if saving is off and the call is not forced, SaveAll sets
  // the flag again and the request survives.
  m_isPendingSave = false;
  SaveAll(_force);
}

std::optional<std::string> PlayerSave::FlushBeforeExit()
{
  SavePendingSaves(true);
  if (IsSavingStopped())
  {
    return "saving was stopped for the run: " + m_savingStoppedReason;
  }
  // The result may stem from an earlier save when none was pending now: a failed write not
  // followed by a good one is still reported. WrittenNotDurable passes as saved.
  if (m_lastWriteResult == eWriteResult::NotWritten)
  {
    return m_lastWriteError;
  }
  return std::nullopt;
}

// Acts on the datastores alone; the mirror keeps its sections until they are next saved into it.
void PlayerSave::Reset()
{
  for (const auto& ds : m_datastores)
  {
    ds->Reset();
  }
}

std::string PlayerSave::GetSaveString()
{
  std::string text;
  for (const auto& ds : m_datastores)
  {
    // Asks each datastore for a fresh section and leaves the mirror alone. One with nothing to
    // store gives just its id and a line break.
    const std::optional<Json> section = ds->Save(Json());
    text += fmt::format("[{0}]: {1}{2}", ds->GetId(), section ? Datastore::JsonText(*section) : std::string(), "\n");
  }
  return text;
}

void PlayerSave::OnApplicationFocus(bool _focused)
{
  if (!_focused && m_isLoaded)
  {
    // Forced, because focus can be lost mid-race while saving is switched off, and the process may
    // not get another chance.
    SavePendingSaves(true);
  }
}

void PlayerSave::OnApplicationQuit()
{
  if (m_isPendingSave)
  {
    DebugUtils::LogWarning("Application Quitting with pending saves", this);
    // The player's last changes are written now rather than lost with the process.
    SavePendingSaves(true);
  }
  Singleton<PlayerSave>::OnApplicationQuit();
}
}  // namespace Morvel
