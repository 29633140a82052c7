/*
 * Turns a recorded race into checksummed JSON text and back. Writing goes from ToJson through
 * Checksum to ToText, and Write hands the finished text to AtomicFile. Reading goes from Read to
 * Parse, which checks the header first, then the checksum, then the lists, and gives back a replay
 * only if every check passes. The reading helpers share one Reader, which writes into the caller's
 * error string. The clock has to be read before the inputs and messages, since its length sets the
 * highest frame they may name.
 */
#include "game/replay/ReplayFile.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include <fmt/format.h>
#include <openssl/evp.h>

#include "data/AtomicFile.h"

namespace Morvel
{
namespace
{
using Json = ReplayFile::Json;

const char* KindName(ReplayFile::Message::eKind _kind)
{
  return _kind == ReplayFile::Message::eKind::Pause ? "pause" : "focus";
}

// Reading: each check names the member at fault; the first fault refuses the file.
class Reader
{
 public:
  // Holds a reference to the caller's string, which has to outlive the reader and be empty when
  // reading starts, because Fail leaves any text it finds there.
  explicit Reader(std::string& _error) : m_error(_error) {}

  // Keeps only the first reason, so a general complaint after a precise one does no harm: with no
  // "screen" member the text stays 'it has no "screen"' although ReadHeader then fails with its
  // own words. It returns false so that a check can fail and return in one statement.
  bool Fail(const std::string& _what)
  {
    if (m_error.empty())
    {
      m_error = _what;
    }
    return false;
  }

  // Gives a pointer into _object, good only until that object is changed, or null once the fault
  // is noted.
  const Json* Member(const Json& _object, const char* _key, Json::value_t _type, const char* _typeName)
  {
    const auto found = _object.find(_key);
    if (found == _object.end())
    {
      Fail(std::string("it has no \"") + _key + "\"");
      return nullptr;
    }
    // Asking for number_float accepts whole numbers too, and number_integer accepts unsigned ones.
    // The parser stores a non-negative whole number such as 42 as unsigned, so comparing type()
    // alone would refuse it.
    const bool isNumber = _type == Json::value_t::number_float && found->is_number();
    const bool isInteger = _type == Json::value_t::number_integer && found->is_number_integer();
    if (!isNumber && !isInteger && found->type() != _type)
    {
      Fail(std::string("\"") + _key + "\" is not " + _typeName);
      return nullptr;
    }
    return &*found;
  }

  bool Integer(const Json& _object, const char* _key, int64_t _min, int64_t _max, int64_t& _out)
  {
    const Json* value = Member(_object, _key, Json::value_t::number_integer, "a whole number");
    if (value == nullptr)
    {
      return false;
    }
    // An unsigned value is compared as unsigned, because one past the int64_t range would turn
    // negative when converted: 18446744073709551615 would become -1. With _min at 0 or below any
    // unsigned value meets the lower bound, and a negative _min must not be cast, as it would
    // become huge. _max must not be negative for the same reason.
    const bool inRange = value->is_number_unsigned()
                             ? value->get<uint64_t>() <= static_cast<uint64_t>(_max) &&
                                   (_min <= 0 || value->get<uint64_t>() >= static_cast<uint64_t>(_min))
                             : value->get<int64_t>() >= _min && value->get<int64_t>() <= _max;
    if (!inRange)
    {
      return Fail(fmt::format("\"{}\" is out of its range {}..{}", _key, _min, _max));
    }
    _out = value->get<int64_t>();
    return true;
  }

 private:
  std::string& m_error;
};

bool ReadClock(Reader& _reader, const Json& _clock, std::vector<double>& _out)
{
  // Two is the least: the origin and the reading of one frame.
  if (_clock.size() < 2)
  {
    return _reader.Fail("\"clock\" holds no frame");
  }
  _out.reserve(_clock.size());
  for (const Json& reading : _clock)
  {
    // Anything but a number becomes NaN, so the one isfinite test refuses it as well. Equal
    // neighbours pass, only a step back fails: 0, 0.016, 0.016 is accepted, while 0, 0.016, 0.01
    // is refused at index 2.
    const double value = reading.is_number() ? reading.get<double>() : std::nan("");
    if (!std::isfinite(value) || (!_out.empty() && value < _out.back()))
    {
      return _reader.Fail(fmt::format("\"clock\"[{}] is not a reading after the one before it", _out.size()));
    }
    _out.push_back(value);
  }
  return true;
}

bool ReadInputs(Reader& _reader, const Json& _inputs, int64_t _frames, RaceInputLog& _out)
{
  // Starting at 0 makes 1 the lowest frame an input can have. Frames must rise strictly, so there
  // is at most one sample for each: 1, 2 passes, but 2, 2 fails at index 1.
  int64_t last = 0;
  for (size_t i = 0; i < _inputs.size(); ++i)
  {
    const Json& entry = _inputs[i];
    // The shape is settled before any value is taken out: get on a wrong type throws, and Parse
    // catches exceptions only around Json::parse.
    const bool shaped = entry.is_array() && entry.size() == 4 && entry[0].is_number_integer() &&
                        entry[1].is_number_integer() && entry[2].is_number() && entry[3].is_number();
    const int64_t frame = shaped ? entry[0].get<int64_t>() : 0;
    const float horizontal = shaped ? entry[2].get<float>() : 0.0F;
    const float vertical = shaped ? entry[3].get<float>() : 0.0F;
    // The limits are written as a negated <= so that a NaN, for which <= is false, is refused too.
    if (!shaped || frame <= last || frame > _frames || entry[1].get<int64_t>() < 0 || entry[1].get<int64_t>() > 1 ||
        !(std::abs(horizontal) <= 1.0F) || !(std::abs(vertical) <= 1.0F))
    {
      return _reader.Fail(fmt::format("\"inputs\"[{}] is not [frame after the last one, 0 or 1, -1..1, -1..1]", i));
    }
    last = frame;
    _out.Add({frame, entry[1].get<int64_t>() == 1, horizontal, vertical});
  }
  return true;
}

bool ReadMessages(Reader& _reader, const Json& _messages, int64_t _frames, std::vector<ReplayFile::Message>& _out)
{
  for (size_t i = 0; i < _messages.size(); ++i)
  {
    const Json& entry = _messages[i];
    const bool shaped = entry.is_array() && entry.size() == 3 && entry[0].is_number_integer() && entry[1].is_string() &&
                        entry[2].is_boolean();
    const int64_t frame = shaped ? entry[0].get<int64_t>() : 0;
    const std::string kind = shaped ? entry[1].get<std::string>() : std::string();
    // Unlike inputs, messages may share a frame and may come in frame 0, but they must not go
    // back, as RaceTape walks them with a cursor that only moves forward.
    if (!shaped || frame < 0 || frame > _frames || (kind != "pause" && kind != "focus") ||
        (!_out.empty() && frame < _out.back().frame))
    {
      return _reader.Fail(fmt::format("\"messages\"[{}] is not [frame, \"pause\" or \"focus\", true or false]", i));
    }
    _out.push_back({frame, kind == "pause" ? ReplayFile::Message::eKind::Pause : ReplayFile::Message::eKind::Focus,
                    entry[2].get<bool>()});
  }
  return true;
}

bool ReadEnd(Reader& _reader, const Json& _end, std::optional<ReplayFile::End>& _out)
{
  // Null is valid and leaves _out empty: the recording was written without the race having ended.
  // A file with no "end" member arrives here as null too, through the default Parse passes.
  if (_end.is_null())
  {
    return true;
  }
  if (!_end.is_object() || !_end.contains("line") || !_end["line"].is_string() || !_end.contains("positions") ||
      !_end["positions"].is_string())
  {
    return _reader.Fail("\"end\" is neither null nor {\"line\": text, \"positions\": text}");
  }
  _out = ReplayFile::End{_end["line"].get<std::string>(), _end["positions"].get<std::string>()};
  return true;
}

// Runs before the checksum is compared, so a file of another format or game version is refused for
// that reason and not called damaged. _out may be partly filled when this fails; Parse then
// discards it.
bool ReadHeader(Reader& _reader, const Json& _document, const std::string& _expectedVersion, ReplayFile& _out)
{
  const auto format = _document.find("format");
  if (format == _document.end() || !format->is_string() || format->get<std::string>() != ReplayFile::FORMAT)
  {
    return _reader.Fail("it is not a Cannonhill replay");
  }
  int64_t version = 0;
  if (!_reader.Integer(_document, "version", 1, std::numeric_limits<int32_t>::max(), version))
  {
    return false;
  }
  if (version != ReplayFile::VERSION)
  {
    return _reader.Fail(
        fmt::format("it is a replay of format {}; this game reads format {}", version, ReplayFile::VERSION));
  }
  const Json* game = _reader.Member(_document, "game", Json::value_t::string, "text");
  if (game == nullptr)
  {
    return false;
  }
  _out.gameVersion = game->get<std::string>();
  if (_out.gameVersion != _expectedVersion)
  {
    return _reader.Fail("it was recorded by Cannonhill " + _out.gameVersion + ", and this is Cannonhill " +
                        _expectedVersion + ": the race would not be the one recorded");
  }
  int64_t level = 0;
  int64_t seed = 0;
  // The ranges make the narrowing casts below lossless: 1000000 fits an int, and the seed's upper
  // limit is the largest uint32_t.
  if (!_reader.Integer(_document, "level", 1, 1000000, level) ||
      !_reader.Integer(_document, "seed", 0, std::numeric_limits<uint32_t>::max(), seed))
  {
    return false;
  }
  _out.level = static_cast<int>(level);
  _out.seed = static_cast<uint32_t>(seed);
  const Json* screen = _reader.Member(_document, "screen", Json::value_t::array, "a list");
  // A missing or wrongly typed "screen" comes through here as null, and Member's reason is the one
  // kept. Sides from 0 to 16384 pass; 0 is also what both fields hold by default.
  if (screen == nullptr || screen->size() != 2 || !(*screen)[0].is_number_integer() ||
      !(*screen)[1].is_number_integer() || (*screen)[0].get<int64_t>() < 0 || (*screen)[0].get<int64_t>() > 16384 ||
      (*screen)[1].get<int64_t>() < 0 || (*screen)[1].get<int64_t>() > 16384)
  {
    return _reader.Fail("\"screen\" is not [width, height]");
  }
  _out.screenWidth = (*screen)[0].get<int>();
  _out.screenHeight = (*screen)[1].get<int>();
  return true;
}
}  // namespace

int64_t ReplayFile::FrameCount() const
{
  // The first reading is the origin and not a frame, so 4 readings make 3 frames. The empty case
  // is taken apart, or it would give -1.
  return clockReadings.empty() ? 0 : static_cast<int64_t>(clockReadings.size()) - 1;
}

// Builds every member except the checksum. ordered_json keeps members in the order they are added,
// and the checksum is taken over the dumped text, so changing this order changes the checksum.
Json ReplayFile::ToJson() const
{
  Json document = Json::object();
  document["format"] = FORMAT;
  document["version"] = VERSION;
  document["game"] = gameVersion;
  document["level"] = level;
  document["seed"] = seed;
  document["screen"] = Json::array({screenWidth, screenHeight});
  document["save"] = save ? *save : Json(nullptr);
  document["clock"] = Json(clockReadings);
  // The reference is used only until the next member is added: ordered_json stores its members in
  // a vector, which may move them as it grows.
  Json& inputList = document["inputs"] = Json::array();
  for (const RaceInputLog::Sample& sample : inputs->Samples())
  {
    // Widening a float to double is exact, so ReadInputs gets the same float back: 0.1F is written
    // as 0.10000000149011612.
    inputList.push_back(Json::array({sample.frame, sample.pressed ? 1 : 0, static_cast<double>(sample.horizontal),
                                     static_cast<double>(sample.vertical)}));
  }
  Json& messageList = document["messages"] = Json::array();
  for (const Message& message : messages)
  {
    messageList.push_back(Json::array({message.frame, KindName(message.kind), message.value}));
  }
  document["end"] = end ? Json{{"line", end->line}, {"positions", end->positions}} : Json(nullptr);
  return document;
}

// Expects a document without its "checksum" member. A digest that cannot be computed gives an
// empty string.
std::string ReplayFile::Checksum(const Json& _withoutChecksum)
{
  const std::string text = _withoutChecksum.dump();
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
  {
    return {};
  }
  std::string hex;
  for (unsigned int i = 0; i < length; ++i)
  {
    // Two lower-case digits for each byte, zero-padded so that 10 gives "0a"; the 32 bytes of
    // SHA-256 make 64 characters.
    hex += fmt::format("{:02x}", digest[i]);
  }
  return hex;
}

std::string ReplayFile::ToText() const
{
  Json document = ToJson();
  // Taken before the member is added, so the sum does not cover itself; Parse erases the member
  // again before comparing. The closing newline is not covered either.
  const std::string checksum = Checksum(document);
  document["checksum"] = checksum;
  return document.dump() + "\n";
}

bool ReplayFile::Write(IFileSystem& _fs, const std::string& _path, std::string& _error) const
{
  return AtomicFile::Replace(_fs, _path, ToText(), _error);
}

std::optional<ReplayFile> ReplayFile::Parse(const std::string& _text, const std::string& _expectedVersion,
                                            std::string& _error)
{
  Json document;
  try
  {
    document = Json::parse(_text);
  }
  catch (const Json::exception& e)
  {
    _error = std::string("it is damaged or cut short (not whole JSON: ") + e.what() + ")";
    return std::nullopt;
  }
  if (!document.is_object())
  {
    _error = "it is not a Cannonhill replay";
    return std::nullopt;
  }
  Reader reader(_error);
  ReplayFile replay;
  if (!ReadHeader(reader, document, _expectedVersion, replay))
  {
    return std::nullopt;
  }
  const Json* checksum = reader.Member(document, "checksum", Json::value_t::string, "text");
  if (checksum == nullptr)
  {
    return std::nullopt;
  }
  // Copied out before the erase, which would leave the pointer into the document invalid.
  const std::string stored = checksum->get<std::string>();
  document.erase("checksum");
  // The sum is taken over the parsed document dumped again, not over the file's bytes. Added
  // spaces therefore make no difference, while a changed value or another order of the members
  // does.
  if (stored != Checksum(document))
  {
    _error = "it is damaged: its checksum does not match what it holds";
    return std::nullopt;
  }
  const auto save = document.find("save");
  if (save == document.end() || !(save->is_null() || save->is_object()))
  {
    _error = "\"save\" is neither a save object nor null";
    return std::nullopt;
  }
  // These pointers are taken after the erase, which can move members, and stay good because the
  // document is not changed from here on.
  const Json* clock = reader.Member(document, "clock", Json::value_t::array, "a list");
  const Json* inputs = reader.Member(document, "inputs", Json::value_t::array, "a list");
  const Json* messages = reader.Member(document, "messages", Json::value_t::array, "a list");
  // The order matters: the null tests guard the dereferences, and ReadClock fills the readings
  // that FrameCount then counts. With 3 readings there are 2 frames, and an input for frame 3 is
  // refused.
  if (clock == nullptr || inputs == nullptr || messages == nullptr ||
      !ReadClock(reader, *clock, replay.clockReadings) ||
      !ReadInputs(reader, *inputs, replay.FrameCount(), *replay.inputs) ||
      !ReadMessages(reader, *messages, replay.FrameCount(), replay.messages) ||
      !ReadEnd(reader, document.value("end", Json(nullptr)), replay.end))
  {
    return std::nullopt;
  }
  // A null save leaves the field empty, which stands for a new player.
  if (save->is_object())
  {
    replay.save = *save;
  }
  return replay;
}

std::optional<ReplayFile> ReplayFile::Read(IFileSystem& _fs, const std::string& _path,
                                           const std::string& _expectedVersion, std::string& _error)
{
  std::string text;
  // A result other than 0 is given to strerror, so ReadFile has to return errno values.
  if (const int error = _fs.ReadFile(_path, text); error != 0)
  {
    _error = std::string("it cannot be read (") + std::strerror(error) + ")";
    return std::nullopt;
  }
  return Parse(text, _expectedVersion, _error);
}
}  // namespace Morvel
