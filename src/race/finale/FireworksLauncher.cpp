/*
 * Runs a self-renewing chain of delayed launches: each one plays a random effect and schedules the
 * next. Disabling raises the chain number, so a launch scheduled earlier finds a mismatch and ends
 * without renewing itself.
 */
#include "race/finale/FireworksLauncher.h"

#include "core/MathHelpers.h"
#include "core/ThreadsHelpers.h"

namespace Morvel
{
void FireworksLauncher::Start()
{
  m_canStart = true;
  ScheduleNext();
}

void FireworksLauncher::OnEnable()
{
  // Until Start has run, enabling schedules nothing, so the first enable and Start do not begin
  // two chains.
  if (m_canStart)
  {
    ScheduleNext();
  }
}

void FireworksLauncher::OnDisable()
{
  // Any launch still waiting belongs to the chain that ends here.
  ++m_chain;
  for (const Platform::Ref<Platform::ParticleSystem>& firework : m_fireworks)
  {
    if (firework)
    {
      firework->Stop(true);
    }
  }
}

void FireworksLauncher::ScheduleNext()
{
  const uint32_t chain = m_chain;
  const float delay = MathHelpers::GetRandomRange(m_fireworksDelayMin, m_fireworksDelayMax);
  const Platform::Ref<FireworksLauncher> self(this);
  ThreadsHelpers::Execute(
      this,
      [self, chain]
      {
        if (FireworksLauncher* launcher = self.Get())
        {
          launcher->Launch(chain);
        }
      },
      delay, ThreadsHelpers::eActionIfInactive::DO_NOT_EXECUTE);
}

void FireworksLauncher::Launch(uint32_t _chain)
{
  if (_chain != m_chain)
  {
    return;
  }
  if (!m_fireworks.empty())
  {
    const Platform::Ref<Platform::ParticleSystem>& firework =
        m_fireworks[static_cast<size_t>(MathHelpers::GetRandomInt(static_cast<int>(m_fireworks.size())))];
    if (firework)
    {
      // An effect still running from an earlier launch is stopped and emptied first, so it plays
      // again from its beginning.
      firework->Stop(true);
      firework->Clear(true);
      firework->Play(true);
      ++m_numLaunched;
    }
  }
  ScheduleNext();
}
}  // namespace Morvel
