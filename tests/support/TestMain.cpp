#include <gtest/gtest.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The consent screen follows the locale's country: every test starts from
  // a locale without one, whatever the machine's, and sets its own.
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", "C.UTF-8", 1);
  return RUN_ALL_TESTS();
}
