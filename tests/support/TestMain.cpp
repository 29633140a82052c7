#include <gtest/gtest.h>

// libdbus, which SDL starts under X (its video, and its audio thread asking for a
// real-time priority), keeps a block it never frees.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

// Sanitizer builds: do not follow the dynamic TLS blocks that __tls_get_addr hands out.
// Mesa's software driver takes such a block from malloc, and this compiler's leak
// checker misreads a heap block that starts 16 bytes into a page as glibc's own TLS
// header, then crashes while stopping the threads at exit (whether it happens depends
// only on where the heap puts that block). Our code keeps nothing in dynamic TLS, so no
// leak can hide there.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int _argc, char** _argv)
{
  ::testing::InitGoogleTest(&_argc, _argv);
  return RUN_ALL_TESTS();
}
