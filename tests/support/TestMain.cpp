#include <gtest/gtest.h>

// libdbus, which SDL starts under X (its video, and its audio thread asking for a
// real-time priority), keeps a block it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int _argc, char** _argv)
{
  ::testing::InitGoogleTest(&_argc, _argv);
  return RUN_ALL_TESTS();
}
