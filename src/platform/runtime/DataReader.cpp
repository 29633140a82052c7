/*
 * Runs a caller's read callback over a JSON document and gathers the faults in one list. Load
 * fetches the document and settles the file's name, then hands on to Read, which wraps the top
 * value in a node that refers back to this reader. Success just means an empty list, and nothing
 * here clears it, so one fault makes later reads on the same reader return false too.
 */
#include "platform/runtime/DataReader.h"

#include "platform/runtime/Resources.h"

namespace Platform
{
DataReader::DataReader(std::string _file) : m_file(std::move(_file)) {}

bool DataReader::Read(const nlohmann::ordered_json& _json, const DataNode::ReadValue& _read)
{
  DataNode root(*this, _json, "");
  if (root.ExpectObject())
  {
    _read(root);
    // Has to follow _read, because asking for a member is what makes it known.
    root.ReportUnknownMembers();
  }
  return Ok();
}

bool DataReader::Load(std::string_view _resourcePath, const DataNode::ReadValue& _read)
{
  std::string error;
  const auto json = Resources::LoadJson(_resourcePath, &error);
  if (!json)
  {
    m_faults.push_back(error);  // it names the resource path already
    return false;
  }
  // Settled before Read, since Fault copies the name into its text at once.
  if (m_file.empty())
  {
    // The name whoever edits the file knows it by: its place under the assets folder.
    const auto file = Resources::Resolve(_resourcePath);
    m_file = file ? file->lexically_relative(Resources::Root()).generic_string() : std::string(_resourcePath);
  }
  return Read(*json, _read);
}

std::string DataReader::Error() const
{
  std::string error;
  for (const std::string& fault : m_faults)
  {
    error += (error.empty() ? "" : "; ") + fault;
  }
  return error;
}

void DataReader::Fault(std::string_view _path, std::string_view _what)
{
  std::string fault = m_file;
  for (const std::string_view part : {_path, _what})
  {
    // The top value's path is empty, so its faults read "file: what" without a doubled separator.
    if (!part.empty())
    {
      fault += (fault.empty() ? "" : ": ") + std::string(part);
    }
  }
  m_faults.push_back(std::move(fault));
}
}  // namespace Platform
