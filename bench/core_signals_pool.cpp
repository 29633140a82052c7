// The cost of raising a signal with 1, 10 and 100 listeners, as a ratio to calling the
// same member function through a plain vector of std::function; and the cost of taking
// an object from the pool and giving it back, as a ratio to new/delete of the same
// component. Each pair runs interleaved in this process, so the ratios come from one run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "core/GlobalPool.h"
#include "core/Signal.h"
#include "core/SimplePoolableComponent.h"

namespace
{
struct Counter
{
  // Both the signal and the plain calls add to this, over all rounds. With one listener a single
  // round adds up 0 to 200,999, about 2.0e10, which is more than 32 bits hold.
  long long sum = 0;
  void OnValue(const int& _value) { sum += _value; }
};

class Coin : public Morvel::SimplePoolableComponent
{
};

// Gives the lowest mean time of one call of the body, in seconds. The clock is read outside the
// inner loop, so its own cost is spread over the iterations, and taking the fastest round drops
// those slowed by other work. The index passed to the body restarts at 0 each round.
template <class F>
double BestOf(int _rounds, int _iterations, F&& _body)
{
  double best = 1e30;
  for (int round = 0; round < _rounds; ++round)
  {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < _iterations; ++i)
    {
      _body(i);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds / _iterations);
  }
  return best;
}

void BenchSignal(int _listeners)
{
  // Sized once and not grown afterwards: the delegates and lambdas below keep the addresses of its
  // elements, which a reallocation would leave dangling.
  std::vector<Counter> counters(static_cast<size_t>(_listeners));
  Morvel::Signal<int> signal;
  std::vector<std::function<void(const int&)>> plain;
  for (Counter& counter : counters)
  {
    signal.Register(Morvel::SignalDelegate<int>::Bind<&Counter::OnValue>(&counter));
    plain.emplace_back([&counter](const int& _value) { counter.OnValue(_value); });
  }
  // More listeners get fewer iterations, to keep the run times closer: 1 listener gives 201,000,
  // 10 give 21,000 and 100 give 3,000.
  const int iterations = 200000 / _listeners + 1000;
  double raised = 0.0;
  double looped = 0.0;
  for (int pass = 0; pass < 5; ++pass)
  {
    raised += BestOf(5, iterations, [&](int _i) { signal.Invoke(_i); });
    looped += BestOf(5, iterations,
                     [&](int _i)
                     {
                       for (const auto& call : plain)
                       {
                         call(_i);
                       }
                     });
  }
  // Reading the sums gives the calls a result that is used, so they cannot be optimised away. A
  // total of zero adds a "!" to the printed line.
  long long check = 0;
  for (const Counter& counter : counters)
  {
    check += counter.sum;
  }
  // Each total holds five best times, one a pass, hence the division by 5 for the nanoseconds; in
  // the ratio it cancels out.
  std::printf("signal raise, %3d listeners: %.2fx a vector of std::function calls (%.1f ns vs %.1f ns)%s\n", _listeners,
              raised / looped, raised / 5 * 1e9, looped / 5 * 1e9, check == 0 ? "!" : "");
}

void BenchPool()
{
  Platform::Engine engine;
  Platform::Prefab coin("coins/Coin",
                        [](Platform::GameObject& _root) { _root.AddComponent<Coin>()->PoolName = "Coins"; });
  Morvel::GlobalPool::ResetSlotForTests();
  Platform::GameObject* object = Platform::GameObject::Create("Pool");
  auto* pool =
      object->AddComponent<Morvel::GlobalPool>(std::vector<Morvel::Pool>{{Morvel::ePoolCategory::Coin, &coin, 8, 0}});
  engine.StepFrame(0.02F);
  Platform::GameObject* holder = Platform::GameObject::Create("Holder");

  const int iterations = 20000;
  double pooled = 0.0;
  double allocated = 0.0;
  for (int pass = 0; pass < 5; ++pass)
  {
    pooled += BestOf(5, iterations,
                     [&](int)
                     {
                       Coin* taken = pool->TryGetInstance<Coin>("Coins", Platform::Vector3(0.0F),
                                                                Platform::IdentityRotation(), &holder->transform());
                       taken->ReleaseToGlobalPool(0.0F, false);
                     });
    allocated += BestOf(5, iterations,
                        [&](int)
                        {
                          // This side makes the bare component with its name set, with no game
                          // object around it and no prefab run.
                          auto* made = new Coin();
                          made->PoolName = "Coins";
                          delete made;
                        });
  }
  std::printf("pool take and release: %.2fx new/delete of the component (%.1f ns vs %.1f ns)\n", pooled / allocated,
              pooled / 5 * 1e9, allocated / 5 * 1e9);
}
}  // namespace

int main()
{
  DebugUtils::GlobalMinLogLevel = DebugUtils::eLogLevel::Error;
  for (const int listeners : {1, 10, 100})
  {
    BenchSignal(listeners);
  }
  BenchPool();
  return 0;
}
