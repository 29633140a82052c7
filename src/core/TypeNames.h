#pragma once
// Type names as messages show them: the full name is the class qualified by its
// namespaces with "." between the parts ("Morvel.SingletonFlowManager"); the simple name
// is the class alone ("SingletonFlowManager"). Both come from the compiler's type
// information, so a class needs no registration to be named in a log line.

#include <string>
#include <typeinfo>

class TypeNames
{
 public:
  static std::string FullName(const std::type_info& _type);
  static std::string SimpleName(const std::type_info& _type);

  template <class T>
  static const std::string& FullNameOf()
  {
    static const std::string name = FullName(typeid(T));
    return name;
  }
  template <class T>
  static const std::string& SimpleNameOf()
  {
    static const std::string name = SimpleName(typeid(T));
    return name;
  }
  // The run-time class of an object.
  template <class T>
  static std::string SimpleNameOfObject(const T& _object)
  {
    return SimpleName(typeid(_object));
  }

  // "Morvel::Foo<int>" -> "Morvel.Foo<int>"; the last part outside template brackets.
  static std::string ToDotted(const std::string& _demangled);
  static std::string LastPart(const std::string& _dotted);
};
