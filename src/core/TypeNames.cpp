/*
 * Turns the compiler's type information into dotted names by demangling, replacing each "::" with
 * "." and, for the simple name, cutting off the qualifying parts.
 */
#include "core/TypeNames.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

std::string TypeNames::FullName(const std::type_info& _type)
{
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so it has to be released with free, not
  // delete. If it fails, the raw name is used instead.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(_type.name(), nullptr, nullptr, &status),
                                                   std::free);
  const std::string raw = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(_type.name());
  return ToDotted(raw);
}

std::string TypeNames::SimpleName(const std::type_info& _type) { return LastPart(FullName(_type)); }

std::string TypeNames::ToDotted(const std::string& _demangled)
{
  std::string dotted;
  dotted.reserve(_demangled.size());
  for (size_t i = 0; i < _demangled.size(); ++i)
  {
    if (_demangled[i] == ':' && i + 1 < _demangled.size() && _demangled[i + 1] == ':')
    {
      dotted += '.';
      ++i;
      continue;
    }
    dotted += _demangled[i];
  }
  return dotted;
}

// Only dots at depth 0 move the start: in "Morvel.Foo<A.B>" the dot at index 6 sets it to 7, the
// one inside the brackets is passed over, and "Foo<A.B>" remains.
std::string TypeNames::LastPart(const std::string& _dotted)
{
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < _dotted.size(); ++i)
  {
    const char c = _dotted[i];
    if (c == '<' || c == '(')
    {
      ++depth;
    }
    else if (c == '>' || c == ')')
    {
      --depth;
    }
    else if (c == '.' && depth == 0)
    {
      start = i + 1;
    }
  }
  return _dotted.substr(start);
}
