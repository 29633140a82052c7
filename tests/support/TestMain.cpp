#include <gtest/gtest.h>

int main(int _argc, char** _argv)
{
  ::testing::InitGoogleTest(&_argc, _argv);
  return RUN_ALL_TESTS();
}
