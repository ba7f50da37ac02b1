// Libraries read at run time: found functions, and the reason when one is not there.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/RuntimeLibrary.h"

namespace Engine {
namespace {

// Looks up functions in libraries loaded at run time. A found symbol fills a typed pointer that
// can be called; a failed lookup leaves the pointer null and makes error() name library and
// symbol. When the library itself did not open, later lookups keep the opening error.
TEST(RuntimeLibraryTest, FindsAFunctionAndNamesWhatIsMissing) {
  RuntimeLibrary libc("libc.so.6");
  ASSERT_TRUE(libc.open()) << libc.error();
  std::size_t (*length)(const char*) = nullptr;
  // Asserted because the next line calls through the pointer, which is still null after a failed
  // lookup.
  ASSERT_TRUE(libc.Find("strlen", length));
  EXPECT_EQ(length("grove"), 5u);

  void (*missing)() = nullptr;
  EXPECT_FALSE(libc.Find("no_such_function_anywhere", missing));
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(libc.error(), "libc.so.6 lacks no_such_function_anywhere");
}

TEST(RuntimeLibraryTest, ALibraryThatIsNotThereFindsNothingAndSaysWhy) {
  RuntimeLibrary absent("/nonexistent/libnothing.so");
  EXPECT_FALSE(absent.open());
  EXPECT_NE(absent.error().find("libnothing.so"), std::string::npos) << absent.error();
  void (*function)() = nullptr;
  EXPECT_FALSE(absent.Find("anything", function));
  EXPECT_NE(absent.error().find("libnothing.so"), std::string::npos) << "the first reason stays";
}

}  // namespace
}  // namespace Engine
