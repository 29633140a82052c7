// Signal rules: pending registrations and unregistrations during a raise, nested raises,
// one-shot listeners, listener identity and the catalogue of global signals.

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ActionExtentions.h"
#include "core/EventHelpers.h"
#include "core/GlobalEvents.h"
#include "core/Signal.h"
#include "platform/runtime/Runtime.h"
#include "support/LogRecorder.h"

using Morvel::eSignalRegistrationType;
using Morvel::Signal;
using Morvel::SignalDelegate;

namespace
{
// A listener owner whose operations record their calls and may act on the signal.
struct Listener
{
  std::string name;
  // Points at the fixture's single list, so the calls of all listeners land there in the order
  // they were made. OnValue and OnOther dereference it without a check, so a listener has to come
  // from Make.
  std::vector<std::string>* calls = nullptr;
  Signal<int>* signal = nullptr;
  std::function<void(int)> action;  // run inside OnValue

  void OnValue(const int& _value)
  {
    // Recorded before the action runs, so a nested raise started by the action shows up after this
    // listener's own entry, as in "a:1", "a:10".
    calls->push_back(name + ":" + std::to_string(_value));
    if (action)
    {
      action(_value);
    }
  }
  void OnOther(const int& _value) { calls->push_back(name + ".other:" + std::to_string(_value)); }
  // Builds a new delegate on each call. Tests can use it to register, look up and unregister
  // because delegates compare by object and operation.
  SignalDelegate<int> Value() { return SignalDelegate<int>::Bind<&Listener::OnValue>(this); }
};

// A listener whose lifetime belongs to the engine, so a test can destroy it while its delegate is
// still registered.
struct Owner : Platform::Component
{
  // Points at a counter outside the component, which can still be read once the component has been
  // destroyed.
  int* hits = nullptr;
  void OnValue(const int&) { ++*hits; }
};

// Gives each test a fresh signal, log recorder and call list. Members are destroyed in reverse
// order of declaration, so the listeners go before the signal that may still hold delegates bound
// to them.
class SignalTest : public ::testing::Test
{
 protected:
  Listener& Make(const std::string& _name)
  {
    // Each listener is allocated on its own because delegates and test references keep its
    // address. Growing the vector moves only the owning pointers.
    m_listeners.push_back(std::make_unique<Listener>());
    Listener& listener = *m_listeners.back();
    listener.name = _name;
    listener.calls = &calls;
    listener.signal = &signal;
    return listener;
  }

  TestSupport::ScopedLogRecorder log;
  Signal<int> signal;
  std::vector<std::string> calls;
  std::vector<std::unique_ptr<Listener>> m_listeners;
};

// An empty signal is a normal case: the raise writes no log line and leaves no call marked as in
// progress.
TEST_F(SignalTest, RaiseWithoutListenersDoesNothingAndLogsNothing)
{
  signal.Invoke(1);
  EXPECT_TRUE(log->Lines().empty());
  EXPECT_FALSE(signal.IsCallInProgress());
}

// Equality needs both the same object and the same operation: b.Value() differs from a.Value() by
// object, OnOther by operation.
TEST_F(SignalTest, FreshlyMadeListenersOfTheSameObjectAndOperationAreEqual)
{
  Listener& a = Make("a");
  Listener& b = Make("b");
  EXPECT_TRUE(a.Value() == a.Value());
  EXPECT_FALSE(a.Value() == b.Value());
  EXPECT_FALSE(a.Value() == (SignalDelegate<int>::Bind<&Listener::OnOther>(&a)));
  EXPECT_EQ(a.Value().OperationName(), "OnValue");

  signal.Register(a.Value());
  signal.Unregister(a.Value());  // a new delegate of the same pair removes the registered one
  EXPECT_FALSE(signal.IsRegistered(a.Value()));
  // Neither the registration nor the removal wrote an error, so the second delegate was matched
  // with the first.
  EXPECT_TRUE(log->Lines().empty());
}

// A lambda cannot be compared with another, so the owner pointer and the name stand in for its
// identity. The two calls of make build separate functions that count as one listener, while
// "other" with the same owner does not match.
TEST_F(SignalTest, FunctionListenersAreIdentifiedByOwnerAndName)
{
  int owner = 0;
  int hits = 0;
  const auto make = [&] { return SignalDelegate<int>::FromFunction(&owner, "done", [&](const int&) { ++hits; }); };
  signal.Register(make());
  EXPECT_TRUE(signal.IsRegistered(make()));
  EXPECT_FALSE(signal.IsRegistered(SignalDelegate<int>::FromFunction(&owner, "other", [](const int&) {})));
  signal.Invoke(3);
  EXPECT_EQ(hits, 1);
}

// The second registration logs an error and changes nothing, so one raise yields a single "a:1"
// and not two.
TEST_F(SignalTest, DoubleRegistrationIsRefusedAndLeavesOne)
{
  Listener& a = Make("a");
  signal.Register(a.Value());
  signal.Register(a.Value());
  EXPECT_EQ(log->Count("listener OnValue [SignalDelegate] already registered!"), 1);
  signal.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

// Removing a listener that was never registered is reported, not fatal. The brackets hold the
// class of the bound object, here Listener, whereas the double registration error prints
// SignalDelegate there.
TEST_F(SignalTest, UnregisteringAnUnknownListenerNamesTheOwnerClass)
{
  Listener& a = Make("a");
  signal.Unregister(a.Value());
  EXPECT_TRUE(log->Contains("[ERR] listener OnValue [Listener] not registered!"));
}

// Listeners are called by place, not by age of registration. The places start as a, b, c. After a
// and then c are freed, d goes into the third and a back into the first, giving a, b, d. Reusing
// the oldest free place first would give d, b, a.
TEST_F(SignalTest, FreedPlaceIsTakenByTheNextRegistration)
{
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  Listener& d = Make("d");
  signal.Register(a.Value());
  signal.Register(b.Value());
  signal.Register(c.Value());
  signal.Unregister(a.Value());
  signal.Unregister(c.Value());
  signal.Register(d.Value());  // takes c's place, the most recently freed
  signal.Register(a.Value());  // then a's
  signal.Invoke(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0", "d:0"}));
}

// Changes made from inside a raise, and what the raise and the next raise see.
struct DuringRaiseCase
{
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Sets up listeners "a" and "b" (registered in that order) and what "a" does.
  std::function<void(Signal<int>&, Listener& a, Listener& b, Listener& c)> arrange;
  // The complete call list of Invoke(1), during which "a" runs its action.
  std::vector<std::string> firstRaise;
  // The complete call list of Invoke(2), made without the action, which shows which listeners the
  // first raise left registered.
  std::vector<std::string> secondRaise;
  // Fragments that must occur in the log after both raises. An empty list checks nothing; it does
  // not demand an empty log.
  std::vector<std::string> errors;
};

// Takes the parameter through WithParamInterface because SignalTest already derives from
// ::testing::Test. TestWithParam would bring in that base a second time.
class SignalDuringRaiseTest : public SignalTest, public ::testing::WithParamInterface<DuringRaiseCase>
{
};

// Runs each case as two raises: the first makes the changes from inside "a", the second shows
// their result. Listener c exists but starts unregistered, so it is heard only if a case registers
// it.
TEST_P(SignalDuringRaiseTest, AppliesPendingChangesWhenTheOutermostRaiseEnds)
{
  const DuringRaiseCase& testCase = GetParam();
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  signal.Register(a.Value());
  signal.Register(b.Value());
  testCase.arrange(signal, a, b, c);

  signal.Invoke(1);
  EXPECT_EQ(calls, testCase.firstRaise);
  EXPECT_FALSE(signal.IsCallInProgress());
  calls.clear();
  // Without this the second raise would request the same changes again and could add errors of its
  // own.
  a.action = nullptr;
  signal.Invoke(2);
  EXPECT_EQ(calls, testCase.secondRaise);
  for (const std::string& error : testCase.errors)
  {
    EXPECT_TRUE(log->Contains(error)) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(Rules, SignalDuringRaiseTest,
                         ::testing::Values(DuringRaiseCase{"RegisterDuringRaise",
                                                           [](Signal<int>& _s, Listener& _a, Listener&, Listener& _c)
                                                           {
                                                             // Capturing by reference is fine after arrange has
                                                             // returned: the references name the fixture's signal
                                                             // and listeners, which live until the test ends.
                                                             _a.action = [&_s, &_c](int)
                                                             {
                                                               _s.Register(_c.Value());
                                                               // A pending registration already counts as
                                                               // registered, although c is not called until the
                                                               // next raise.
                                                               EXPECT_TRUE(_s.IsRegistered(_c.Value()));
                                                             };
                                                           },
                                                           {"a:1", "b:1"},
                                                           {"a:2", "b:2", "c:2"},
                                                           {}},
                                           DuringRaiseCase{"UnregisterLaterListener",
                                                           [](Signal<int>& _s, Listener& _a, Listener& _b, Listener&)
                                                           {
                                                             // Listener b comes after a, so this shows that a
                                                             // removal does not take effect even for a listener
                                                             // the running raise has yet to reach.
                                                             _a.action = [&_s, &_b](int)
                                                             {
                                                               _s.Unregister(_b.Value());
                                                               // The removal is only pending, so b still reads as
                                                               // registered and still gets "b:1".
                                                               EXPECT_TRUE(_s.IsRegistered(_b.Value()));
                                                             };
                                                           },
                                                           {"a:1", "b:1"},
                                                           {"a:2"},
                                                           {}},
                                           DuringRaiseCase{"SelfReRegistrationEndsUnregistered",
                                                           [](Signal<int>& _s, Listener& _a, Listener&, Listener&)
                                                           {
                                                             // The order of the two calls decides the result.
                                                             // Unregister only marks a for removal, so Register
                                                             // still finds it in place and refuses with an error.
                                                             // The pending removal then goes through when the
                                                             // raise ends, leaving b alone.
                                                             _a.action = [&_s, &_a](int)
                                                             {
                                                               _s.Unregister(_a.Value());
                                                               _s.Register(_a.Value());
                                                             };
                                                           },
                                                           {"a:1", "b:1"},
                                                           {"b:2"},
                                                           {"listener OnValue [SignalDelegate] already registered!"}},
                                           DuringRaiseCase{"DoublePendingRegistration",
                                                           [](Signal<int>& _s, Listener& _a, Listener&, Listener& _c)
                                                           {
                                                             // The second request meets one that is already
                                                             // waiting and is refused with its own message. c is
                                                             // added once, so the next raise has a single "c:2".
                                                             _a.action = [&_s, &_c](int)
                                                             {
                                                               _s.Register(_c.Value());
                                                               _s.Register(_c.Value());
                                                             };
                                                           },
                                                           {"a:1", "b:1"},
                                                           {"a:2", "b:2", "c:2"},
                                                           {"listener already pending registeration"}},
                                           DuringRaiseCase{"DoublePendingUnregistration",
                                                           [](Signal<int>& _s, Listener& _a, Listener& _b, Listener&)
                                                           {
                                                             // Repeating a pending removal is reported and
                                                             // dropped. The first request still stands, so b is
                                                             // gone from the second raise.
                                                             _a.action = [&_s, &_b](int)
                                                             {
                                                               _s.Unregister(_b.Value());
                                                               _s.Unregister(_b.Value());
                                                             };
                                                           },
                                                           {"a:1", "b:1"},
                                                           {"a:2"},
                                                           {"listener already pending unregisteration"}},
                                           DuringRaiseCase{"PendingRegistrationCannotBeUnregistered",
                                                           [](Signal<int>& _s, Listener& _a, Listener&, Listener& _c)
                                                           {
                                                             // Unregister does not find a listener whose
                                                             // registration is still pending, even though
                                                             // IsRegistered says true for it. The removal fails
                                                             // with an error, the registration goes ahead, and c
                                                             // is called from the next raise on.
                                                             _a.action = [&_s, &_c](int)
                                                             {
                                                               _s.Register(_c.Value());
                                                               _s.Unregister(_c.Value());
                                                             };
                                                           },
                                                           {"a:1", "b:1"},
                                                           {"a:2", "b:2", "c:2"},
                                                           {"listener OnValue [Listener] not registered!"}}),
                         [](const ::testing::TestParamInfo<DuringRaiseCase>& _info)
                         { return std::string(_info.param.name); });

// An inner raise calls the full list again, and its end must not apply pending changes, since the
// outer raise is still walking the list. Hence b gets both 10 and 1 although its removal was
// requested before either call, and c gets neither.
TEST_F(SignalTest, NestedRaiseWarnsCallsEveryoneAgainAndDefersChanges)
{
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  signal.Register(a.Value());
  signal.Register(b.Value());
  a.action = [&](int _value)
  {
    // Stops the recursion: the inner raise passes 10, so a records it and does nothing more.
    if (_value == 1)
    {
      signal.Register(c.Value());
      signal.Unregister(b.Value());
      signal.Invoke(10);
    }
  };
  signal.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:10", "b:10", "b:1"}));
  // The number in brackets is the count of raises already running when the inner one starts, here
  // just the outer one.
  EXPECT_EQ(log->Count("[WARN] Already [1] signal call(s) in progress!"), 1);
  calls.clear();
  signal.Invoke(2);
  // Both changes were applied when the outer raise ended: b is out and c is in.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "c:2"}));
}

// The removal is complete by the time Invoke returns, so the listener reads as unregistered before
// the second raise is made.
TEST_F(SignalTest, ClearOnInvocationListenerIsCalledOnceThenRemoved)
{
  Listener& a = Make("a");
  signal.Register(a.Value(), eSignalRegistrationType::ClearOnInvocation);
  signal.Invoke(1);
  EXPECT_FALSE(signal.IsRegistered(a.Value()));
  signal.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));
}

// A one-shot listener is removed when the outermost raise ends, not after its first call. Because
// a comes first and raises again before once is reached, the deepest raise gets to once first: a
// hears 1, 2, 3 and once hears 3, 2, 1.
TEST_F(SignalTest, ClearOnInvocationListenerHearsNestedRaisesOfTheSameOuterRaise)
{
  Listener& a = Make("a");
  Listener& once = Make("once");
  signal.Register(a.Value());
  signal.Register(once.Value(), eSignalRegistrationType::ClearOnInvocation);
  a.action = [&](int _value)
  {
    // Ends the nesting at 3, giving three raises within one another.
    if (_value < 3)
    {
      signal.Invoke(_value + 1);
    }
  };
  signal.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "a:2", "a:3", "once:3", "once:2", "once:1"}));
  EXPECT_FALSE(signal.IsRegistered(once.Value()));
}

// Clear inside a raise is deferred like the other changes, so b still hears value 1 and the list
// is empty only after Invoke returns.
TEST_F(SignalTest, ClearDuringRaiseClearsAtTheEndOfEveryLaterOuterRaise)
{
  Listener& a = Make("a");
  Listener& b = Make("b");
  signal.Register(a.Value());
  signal.Register(b.Value());
  a.action = [&](int) { signal.Clear(); };
  signal.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));
  EXPECT_EQ(signal.NumListeners(), 0);
  // With the action gone, the second raise makes no Clear call itself, so the emptied list after
  // it comes from the flag set earlier.
  a.action = nullptr;
  signal.Register(a.Value());
  signal.Invoke(2);  // the flag stays: this raise ends with a clear too
  EXPECT_EQ(signal.NumListeners(), 0);
  EXPECT_FALSE(log->Contains("[ERR]"));
}

// An exception from a listener passes through Invoke to the caller, yet the raise still has to end
// properly: the count of running raises goes down and pending changes are applied.
TEST_F(SignalTest, ThrowingListenerLeavesTheSignalSettled)
{
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  signal.Register(a.Value());
  signal.Register(b.Value());
  a.action = [&](int)
  {
    // Requested before the throw, so that c showing up in the next raise proves that pending
    // changes survive a failed one.
    signal.Register(c.Value());
    throw std::runtime_error("listener failed");
  };
  EXPECT_THROW(signal.Invoke(1), std::runtime_error);
  EXPECT_FALSE(signal.IsCallInProgress());
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1"}));  // b is not called by the failed raise
  a.action = nullptr;
  calls.clear();
  signal.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2", "c:2"}));
  // A count left over from the failed raise would have made the second one warn about a call in
  // progress.
  EXPECT_FALSE(log->Contains("in progress"));
}

// The signal does not keep a bound object alive. When a raise meets a listener whose object is
// gone, it skips the call, removes the listener and logs it.
TEST_F(SignalTest, ListenerOfADestroyedObjectIsNotCalled)
{
  Platform::Engine engine;
  int hits = 0;
  Platform::GameObject* object = Platform::GameObject::Create("owner");
  Owner* owner = object->AddComponent<Owner>();
  owner->hits = &hits;
  signal.Register(SignalDelegate<int>::Bind<&Owner::OnValue>(owner));
  signal.Invoke(1);
  Platform::Object::Destroy(object);
  // Steps a frame so that the destruction has taken effect before the signal is raised again.
  engine.StepFrame(0.1F);
  signal.Invoke(2);
  // Only the first raise was counted. The counter is a local of the test, so reading it does not
  // touch the destroyed component.
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(signal.NumListeners(), 0);
  EXPECT_TRUE(log->Contains("its object was destroyed while registered"));
}

// The catalogue's signals are shared by the whole program, so the test resets them before use and
// again at the end. The second reset also drops lambdas that refer to this function's locals,
// which must not be called after it returns.
TEST(GlobalEventsTest, CatalogueSignalsCarryTheirPayloads)
{
  Morvel::GlobalEvents::ResetForTests();
  // Starts at a value the test never sends, so a listener that was not called cannot pass for one
  // that received a number.
  int total = -1;
  int owner = 0;
  Morvel::GlobalEvents::OnSignalCoinChanged.Register(
      SignalDelegate<int32_t>::FromFunction(&owner, "coins", [&](const int32_t& _v) { total = _v; }));
  Morvel::GlobalEvents::OnSignalCoinChanged.Invoke(120);
  EXPECT_EQ(total, 120);

  int collected = 0;
  Morvel::GlobalEvents::OnSignalCoinCollected.Register(
      SignalDelegate<Morvel::GlobalEvents::OnSignalCoinCollected_Payload>::FromFunction(
          &owner, "collected",
          [&](const Morvel::GlobalEvents::OnSignalCoinCollected_Payload& _p) { collected = _p.Num; }));
  Morvel::GlobalEvents::OnSignalCoinCollected_Payload payload;
  payload.Num = 5;
  Morvel::GlobalEvents::OnSignalCoinCollected.Invoke(payload);
  EXPECT_EQ(collected, 5);
  Morvel::GlobalEvents::ResetForTests();
  EXPECT_EQ(Morvel::GlobalEvents::OnSignalCoinChanged.NumListeners(), 0);
}

// Calling an empty std::function directly throws std::bad_function_call. Both helpers check for
// that first, so the calls with empty functions do nothing, and getting past them is part of the
// test.
TEST(CallbackHelpersTest, AbsentCallbacksAreSkipped)
{
  int sum = 0;
  std::function<void(int, int)> add = [&](int _a, int _b) { sum += _a + _b; };
  Morvel::ActionExtentions::SafeInvoke(add, 2, 3);
  Morvel::ActionExtentions::SafeInvoke(std::function<void(int, int)>{}, 2, 3);
  Morvel::ActionExtentions::SafeInvoke(std::function<void()>{});
  // Only the call with a real callback added anything: 2 + 3 = 5.
  EXPECT_EQ(sum, 5);

  int sender = 0;
  const int* seen = nullptr;
  std::function<void(int*, const std::string&)> handler = [&](int* _s, const std::string&) { seen = _s; };
  // The handler must receive the sender's own address, not that of a copy, which is why a pointer
  // is compared below.
  Morvel::EventHelpers::Invoke(&sender, handler, std::string("x"));
  EXPECT_EQ(seen, &sender);
  Morvel::EventHelpers::Invoke(&sender, std::function<void(int*, const std::string&)>{}, std::string("x"));
}
}  // namespace
