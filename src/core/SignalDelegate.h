#pragma once
// SignalDelegate<T>: a signal listener. Its identity is the pair (owner object,
// operation), so a listener made afresh from the same member function of the same object
// equals the one registered earlier: components register in OnEnable and unregister in
// OnDisable with a newly made delegate.
//
//   auto listener = SignalDelegate<int32_t>::Bind<&UI_Coins::OnCoinChanged>(this);
//
// Callables without a member function (a completion callback passed to a request) are
// identified by their owner and an operation name given by the caller.
//
// When the owner is a runtime object the delegate keeps a weak reference to it, so a
// signal can tell that a listener's object is gone instead of calling into freed memory.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/TypeNames.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Ref.h"

namespace Morvel
{
template <class T>
class SignalDelegate
{
 public:
  using Invoker = void (*)(void* _owner, const SignalDelegate& _self, const T& _payload);

  SignalDelegate() = default;

  // A listener bound to a member function of _owner.
  template <auto Method, class C>
  static SignalDelegate Bind(C* _owner)
  {
    SignalDelegate listener;
    listener.m_owner = _owner;
    listener.m_invoker = &CallMember<Method, C>;
    listener.m_operationName = &MethodName<Method>();
    listener.SetOwnerInfo(_owner);
    return listener;
  }

  // A listener made from any callable; (owner, operation name) is its identity.
  template <class C>
  static SignalDelegate FromFunction(C* _owner, std::string _operationName, std::function<void(const T&)> _function)
  {
    SignalDelegate listener;
    listener.m_owner = _owner;
    listener.m_invoker = &CallFunction;
    listener.m_function = std::make_shared<const std::function<void(const T&)>>(std::move(_function));
    listener.m_ownedName = std::make_shared<const std::string>(std::move(_operationName));
    listener.m_operationName = listener.m_ownedName.get();
    listener.SetOwnerInfo(_owner);
    return listener;
  }
  static SignalDelegate FromFunction(std::string _operationName, std::function<void(const T&)> _function)
  {
    return FromFunction<const void>(nullptr, std::move(_operationName), std::move(_function));
  }

  bool IsSet() const { return m_invoker != nullptr; }
  void operator()(const T& _payload) const { m_invoker(const_cast<void*>(m_owner), *this, _payload); }

  const std::string& OperationName() const
  {
    static const std::string none = "<none>";
    return m_operationName != nullptr ? *m_operationName : none;
  }
  // The simple class name of the owner's run-time class ("<none>" without an owner).
  std::string OwnerTypeName() const
  {
    return m_ownerType != nullptr ? TypeNames::SimpleName(*m_ownerType) : std::string("<none>");
  }
  // False once the owner, a runtime object, has been destroyed.
  bool IsOwnerAlive() const { return !m_ownerIsObject || m_ownerRef.Get() != nullptr; }
  const void* Owner() const { return m_owner; }

  friend bool operator==(const SignalDelegate& _a, const SignalDelegate& _b)
  {
    if (_a.m_owner != _b.m_owner || _a.m_invoker != _b.m_invoker)
    {
      return false;
    }
    return _a.m_invoker != &CallFunction || *_a.m_operationName == *_b.m_operationName;
  }

 private:
  template <auto Method, class C>
  static void CallMember(void* _owner, const SignalDelegate& /*_self*/, const T& _payload)
  {
    (static_cast<C*>(_owner)->*Method)(_payload);
  }
  static void CallFunction(void* /*_owner*/, const SignalDelegate& _self, const T& _payload)
  {
    (*_self.m_function)(_payload);
  }

  // The member function's name, read once from the compiler's description of this
  // instantiation ("... [with auto Method = &Morvel::UI_Coins::OnCoinChanged; ...]").
  template <auto Method>
  static const std::string& MethodName()
  {
    static const std::string name = ParseMethodName(__PRETTY_FUNCTION__);
    return name;
  }
  static std::string ParseMethodName(std::string_view _pretty)
  {
    constexpr std::string_view KEY = "Method = ";
    const size_t start = _pretty.find(KEY);
    if (start == std::string_view::npos)
    {
      return std::string(_pretty);
    }
    std::string_view rest = _pretty.substr(start + KEY.size());
    rest = rest.substr(0, rest.find_first_of(";]"));
    const size_t colons = rest.rfind("::");
    return std::string(colons == std::string_view::npos ? rest : rest.substr(colons + 2));
  }

  template <class C>
  void SetOwnerInfo(C* _owner)
  {
    if (_owner == nullptr)
    {
      return;
    }
    if constexpr (std::is_polymorphic_v<C>)
    {
      m_ownerType = &typeid(*_owner);
    }
    else if constexpr (!std::is_void_v<C>)
    {
      m_ownerType = &typeid(C);
    }
    if constexpr (std::is_base_of_v<Platform::Object, std::remove_const_t<C>>)
    {
      m_ownerIsObject = true;
      m_ownerRef = Platform::Ref<Platform::Object>(const_cast<std::remove_const_t<C>*>(_owner));
    }
  }

  const void* m_owner = nullptr;
  Invoker m_invoker = nullptr;
  const std::string* m_operationName = nullptr;
  std::shared_ptr<const std::string> m_ownedName;
  std::shared_ptr<const std::function<void(const T&)>> m_function;
  const std::type_info* m_ownerType = nullptr;
  Platform::Ref<Platform::Object> m_ownerRef;
  bool m_ownerIsObject = false;
};
}  // namespace Morvel
