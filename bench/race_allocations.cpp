// Heap allocations per frame of a headless race in its steady state, counted by this
// program's own malloc (every allocation of the process goes through it: the game's, the
// standard library's and Bullet's). The race is set up as `cannonhill --headless --race`
// sets it up. A first whole race warms everything up (pools, caches, the capacity of
// every list); in a second race, every frame from one second after the start of play to
// the end of play is counted. Fails (exit 1) when any of those frames allocated.
//
// Run: ./build/bench/bench_race_allocations [LEVEL...] [--where]
//   LEVEL    one or more levels (1 when none), each measured on its own; fails when any allocated
//   --where  also prints the call stacks that allocated, most frequent first

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <execinfo.h>
#include <sys/resource.h>

#include "core/GlobalEvents.h"
#include "core/Singleton.h"
#include "game/ExitCodes.h"
#include "game/GameApp.h"
#include "game/GameAudio.h"
#include "game/LaunchOptions.h"
#include "game/RaceRun.h"
#include "platform/runtime/Console.h"
#include "platform/runtime/Runtime.h"
#include "race/SingletonGameManager.h"

extern "C"
{
  void* __libc_malloc(size_t _size);
  void* __libc_calloc(size_t _count, size_t _size);
  void* __libc_realloc(void* _pointer, size_t _size);
  void* __libc_memalign(size_t _alignment, size_t _size);
  void __libc_free(void* _pointer);
}

namespace
{
constexpr int STACK_DEPTH = 16;
constexpr size_t MAX_RECORDED = 50000;
constexpr long RECORD_EVERY = 4;  // a sample spread over the whole race

struct Recorded
{
  std::array<void*, STACK_DEPTH> frames{};
  int depth = 0;
};

std::atomic<bool> g_counting{false};
std::atomic<bool> g_recording{false};
std::atomic<long> g_count{0};
std::atomic<long> g_bytes{0};
// Stacks are written into storage reserved before counting starts, so recording allocates nothing.
Recorded* g_recorded = nullptr;
std::atomic<size_t> g_recordedCount{0};
thread_local bool t_inside = false;

void Note(size_t _size)
{
  if (!g_counting.load(std::memory_order_relaxed) || t_inside)
  {
    return;
  }
  const long index = g_count.fetch_add(1, std::memory_order_relaxed);
  g_bytes.fetch_add(static_cast<long>(_size), std::memory_order_relaxed);
  if (!g_recording.load(std::memory_order_relaxed) || index % RECORD_EVERY != 0)
  {
    return;
  }
  const size_t slot = g_recordedCount.fetch_add(1, std::memory_order_relaxed);
  if (slot < MAX_RECORDED)
  {
    t_inside = true;
    g_recorded[slot].depth = backtrace(g_recorded[slot].frames.data(), STACK_DEPTH);
    t_inside = false;
  }
}
}  // namespace

extern "C"
{
  void* malloc(size_t _size)
  {
    Note(_size);
    return __libc_malloc(_size);
  }
  void* calloc(size_t _count, size_t _size)
  {
    Note(_count * _size);
    return __libc_calloc(_count, _size);
  }
  void* realloc(void* _pointer, size_t _size)
  {
    Note(_size);
    return __libc_realloc(_pointer, _size);
  }
  void* memalign(size_t _alignment, size_t _size)
  {
    Note(_size);
    return __libc_memalign(_alignment, _size);
  }
  void* aligned_alloc(size_t _alignment, size_t _size)
  {
    Note(_size);
    return __libc_memalign(_alignment, _size);
  }
  int posix_memalign(void** _out, size_t _alignment, size_t _size)
  {
    Note(_size);
    void* pointer = __libc_memalign(_alignment, _size);
    if (pointer == nullptr)
    {
      return ENOMEM;
    }
    *_out = pointer;
    return 0;
  }
  void free(void* _pointer) { __libc_free(_pointer); }
}

namespace
{
using namespace Morvel;

// Counts the frames of play and says when the counted stretch begins and ends.
class PlayWatch
{
 public:
  void OnState(const eGameState& _state)
  {
    playing = _state == eGameState::Playing;
    if (playing)
    {
      playStartFrame = Platform::Time::frameCount();
    }
  }
  bool playing = false;
  int64_t playStartFrame = -1;
};

struct Counted
{
  long frames = 0;
  long framesWithAllocations = 0;
  long allocations = 0;
  long bytes = 0;
  long worstFrame = 0;
  int64_t worstFrameIndex = -1;
  long pageFaults = 0;  // the process's minor faults in the counted frames (all threads)
};

long MinorFaults()
{
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// One race of _level; with _count, the frames of steady play are counted.
Counted RunRace(int _level, bool _count)
{
  GlobalEvents::ResetForTests();
  Singleton<>::ResetApplicationQuittingForTests();
  Platform::Engine engine;
  AddHeadlessSystems(engine);
  GameAudio::Add(engine, true, false);
  LaunchOptions options;
  options.headless = true;
  options.race = true;
  options.level = _level;
  options.seed = 42;
  PlayWatch watch;
  GlobalEvents::OnSignalGameStateChange.Register(SignalDelegate<eGameState>::Bind<&PlayWatch::OnState>(&watch));
  RaceRun run(options, true);
  Counted counted;
  if (run.Start(engine) != ExitCodes::OK)
  {
    return counted;
  }
  const long warmFrames = static_cast<long>(1.0F / HEADLESS_FRAME_SECONDS);
  while (run.KeepRunning(engine))
  {
    const bool play = watch.playing && Platform::Time::frameCount() >= watch.playStartFrame + warmFrames;
    const bool steady = _count && play;
    const long before = g_count.load();
    const long bytesBefore = g_bytes.load();
    const size_t recordedBefore = g_recordedCount.load();
    const long faultsBefore = MinorFaults();
    g_counting = steady;
    engine.StepFrame(HEADLESS_FRAME_SECONDS);
    g_counting = false;
    const long faults = MinorFaults() - faultsBefore;
    if (!play || !watch.playing)
    {
      // Play ended inside this frame: the podium's set-up is not steady play, and the
      // stacks it recorded are not shown either.
      g_recordedCount = std::min(recordedBefore, g_recordedCount.load());
      continue;
    }
    ++counted.frames;
    counted.pageFaults += faults;
    if (!steady)
    {
      continue;  // the warm-up race: only its page faults are kept
    }
    const long made = g_count.load() - before;
    counted.allocations += made;
    counted.bytes += g_bytes.load() - bytesBefore;
    counted.framesWithAllocations += made > 0 ? 1 : 0;
    if (made > counted.worstFrame)
    {
      counted.worstFrame = made;
      counted.worstFrameIndex = Platform::Time::frameCount();
    }
  }
  GlobalEvents::OnSignalGameStateChange.Unregister(SignalDelegate<eGameState>::Bind<&PlayWatch::OnState>(&watch));
  engine.Quit();
  return counted;
}

// "function at file:line" for each frame, through addr2line (run after counting).
std::string Describe(void* _frame)
{
  Dl_info info{};
  if (dladdr(_frame, &info) == 0 || info.dli_fname == nullptr)
  {
    return "?";
  }
  // A return address points after the call: step back into it.
  const auto offset = reinterpret_cast<uintptr_t>(_frame) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
  char command[1024];
  std::snprintf(command, sizeof(command), "addr2line -f -C -p -e '%s' 0x%lx 2>/dev/null", info.dli_fname,
                static_cast<unsigned long>(offset));
  std::string text;
  if (FILE* pipe = ::popen(command, "r"))
  {
    char line[1024];
    while (std::fgets(line, sizeof(line), pipe) != nullptr)
    {
      text += line;
    }
    ::pclose(pipe);
  }
  while (!text.empty() && text.back() == '\n')
  {
    text.pop_back();
  }
  if (text.empty() || text.starts_with("??"))
  {
    text = std::string(info.dli_sname != nullptr ? info.dli_sname : "?") + " in " + info.dli_fname;
  }
  return text;
}

void PrintWhere()
{
  const size_t count = std::min(g_recordedCount.load(), MAX_RECORDED);
  std::map<std::vector<void*>, long> stacks;
  for (size_t i = 0; i < count; ++i)
  {
    const Recorded& r = g_recorded[i];
    // Skip the counting malloc itself and the allocator's entry.
    const int first = std::min(r.depth, 2);
    ++stacks[std::vector<void*>(r.frames.begin() + first, r.frames.begin() + r.depth)];
  }
  std::vector<std::pair<long, std::vector<void*>>> sorted;
  for (const auto& [stack, hits] : stacks)
  {
    sorted.emplace_back(hits, stack);
  }
  std::sort(sorted.begin(), sorted.end(), [](const auto& _a, const auto& _b) { return _a.first > _b.first; });
  std::map<void*, std::string> names;
  for (size_t i = 0; i < std::min<size_t>(sorted.size(), 25); ++i)
  {
    std::printf("\n~%ld allocations from:\n", sorted[i].first * RECORD_EVERY);
    for (void* frame : sorted[i].second)
    {
      auto [it, added] = names.try_emplace(frame);
      if (added)
      {
        it->second = Describe(frame);
      }
      std::printf("    %s\n", it->second.c_str());
    }
  }
}
// One level: a warm-up race, then a counted one. True when no counted frame allocated.
bool MeasureLevel(int _level, bool _where)
{
  g_recordedCount = 0;
  const Counted warmUp = RunRace(_level, false);
  const Counted counted = RunRace(_level, true);
  if (counted.frames == 0)
  {
    std::printf("race_allocations: level %d did not reach steady play\n", _level);
    return false;
  }
  std::printf("race_allocations: level %d, %ld frames of steady play counted (after a warm-up race)\n", _level,
              counted.frames);
  std::printf(
      "  heap allocations: %ld in all (%ld bytes), %.2f a frame; %ld frames allocated, the most %ld (frame %ld)\n",
      counted.allocations, counted.bytes, static_cast<double>(counted.allocations) / counted.frames,
      counted.framesWithAllocations, counted.worstFrame, counted.worstFrameIndex);
  std::printf("  page faults: %ld in all, %.2f a frame (memory touched for the first time); in the warm-up race %.2f\n",
              counted.pageFaults, static_cast<double>(counted.pageFaults) / counted.frames,
              static_cast<double>(warmUp.pageFaults) / std::max(warmUp.frames, 1L));
  std::printf("  budget: 0 a frame -> %s\n", counted.allocations == 0 ? "met" : "NOT MET");
  if (_where)
  {
    PrintWhere();
  }
  return counted.allocations == 0;
}
}  // namespace

int main(int _argc, char** _argv)
{
  std::vector<int> levels;
  bool where = false;
  for (int i = 1; i < _argc; ++i)
  {
    if (std::strcmp(_argv[i], "--where") == 0)
    {
      where = true;
    }
    else
    {
      levels.push_back(std::max(1, std::atoi(_argv[i])));
    }
  }
  if (levels.empty())
  {
    levels.push_back(1);
  }
  Platform::Console::SetSink([](Platform::ConsoleLevel, std::string_view) {});
  if (where)
  {
    g_recorded = new Recorded[MAX_RECORDED];
    void* prime[4];
    backtrace(prime, 4);  // its first call loads the unwinder, which allocates
    g_recording = true;
  }
  bool met = true;
  for (int level : levels)
  {
    met = MeasureLevel(level, where) && met;
  }
  Platform::Console::SetSink({});
  return met ? 0 : 1;
}
