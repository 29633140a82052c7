#include "data/SaveEncoder.h"

#include <openssl/evp.h>

#include "data/SecurityHelpers.h"
#include "data/TextEncoding.h"

namespace Morvel
{
namespace
{
template <class Buffer>
void KeepRoom(Buffer& _buffer)
{
  if (_buffer.capacity() < 2 * _buffer.size())
  {
    _buffer.reserve(2 * _buffer.size());
  }
}
}  // namespace

// Json::dump makes a new writer for every call (its output adapter and indentation
// buffer come from the heap); this one is made once, writing into m_text. It is the
// library's own writer, so the text is the same to the byte.
struct SaveEncoder::Writer
{
  explicit Writer(std::string& _text)
      : output(std::make_shared<nlohmann::detail::output_string_adapter<char, std::string>>(_text)),
        serializer(output, ' ', Json::error_handler_t::replace)
  {
  }

  nlohmann::detail::output_adapter_t<char> output;
  nlohmann::detail::serializer<Json> serializer;
};

SaveEncoder::SaveEncoder()
    : m_writer(std::make_unique<Writer>(m_text)), m_cipher(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free)
{
}

SaveEncoder::~SaveEncoder() = default;

void SaveEncoder::Prepare(const Json& _save) { Encode(_save); }

const std::string& SaveEncoder::JsonText(const Json& _value)
{
  m_text.clear();
  m_writer->serializer.dump(_value, false, false, 0);
  return m_text;
}

const std::string* SaveEncoder::Encode(const Json& _save)
{
  if (!m_cipher || !SecurityHelpers::EncryptWith(m_cipher.get(), JsonText(_save), m_cipherBytes, m_encrypted))
  {
    return nullptr;
  }
  m_bytes.assign(TextEncoding::UTF8_BOM);
  m_bytes += m_encrypted;
  // Room for a file twice this size: a coin more, a longer name or another cipher block
  // in a later save then fits without a new buffer.
  KeepRoom(m_text);
  KeepRoom(m_cipherBytes);
  KeepRoom(m_encrypted);
  KeepRoom(m_bytes);
  return &m_bytes;
}
}  // namespace Morvel
