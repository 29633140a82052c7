// The cost of the runtime's per-frame Update dispatch over 2,000 components, as a ratio
// to a plain loop calling the same virtual function on the same objects. Both run in
// this process, interleaved, so the ratio is measured in one run.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace
{
class Spinner : public Platform::Component
{
 public:
  void Update() override { m_angle += 0.5F; }
  float m_angle = 0.0F;
};

template <class F>
double BestOf(int _rounds, int _iterations, F&& _body)
{
  double best = 1e30;
  for (int round = 0; round < _rounds; ++round)
  {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < _iterations; ++i)
    {
      _body();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds / _iterations);
  }
  return best;
}
}  // namespace

int main()
{
  constexpr int COMPONENTS = 2000;
  Platform::Engine engine;
  std::vector<Platform::Component*> plain;
  for (int i = 0; i < COMPONENTS; ++i)
  {
    plain.push_back(Platform::GameObject::Create("Spinner")->AddComponent<Spinner>());
  }
  engine.StepFrame(1.0F / 60.0F);  // start them all

  Platform::BehaviourList& behaviours = engine.Behaviours();
  double dispatch = 0.0;
  double loop = 0.0;
  for (int pass = 0; pass < 5; ++pass)
  {
    dispatch += BestOf(5, 2000, [&] { behaviours.Dispatch(Platform::BehaviourList::Step::Update); });
    loop += BestOf(5, 2000,
                   [&]
                   {
                     for (Platform::Component* component : plain)
                     {
                       component->Update();
                     }
                   });
  }
  const double frame = BestOf(3, 500, [&] { engine.StepFrame(1.0F / 60.0F); });
  std::printf("update dispatch over %d components: %.2f us per frame, plain virtual loop %.2f us\n", COMPONENTS,
              dispatch / 5 * 1e6, loop / 5 * 1e6);
  std::printf("ratio dispatch / plain loop: %.2f\n", dispatch / loop);
  std::printf("whole headless frame (fixed, update, late update, routines): %.2f us\n", frame * 1e6);
  return 0;
}
