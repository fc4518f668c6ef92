// The shaped-text store's policy: what is used again stays, what is used longest ago goes.
#include <gtest/gtest.h>

#include <string>

#include "platform/qt/LeastRecentlyUsed.h"

namespace pellix {
namespace {

// A store of three that counts what it has to make: each make is a text
// laid out again.
class LeastRecentlyUsedTest : public ::testing::Test {
 protected:
  // The value made for `key`: the key and the number of the make.
  std::string Get(const std::string& key) {
    return store_.Get(key, [&] { return key + "#" + std::to_string(++made_); });
  }
  void Fill(std::initializer_list<const char*> keys) {
    for (const char* key : keys) Get(key);
  }

  LeastRecentlyUsed<std::string, std::string> store_{3};
  int made_ = 0;
};

TEST_F(LeastRecentlyUsedTest, AKeptValueIsNotMadeAgain) {
  Fill({"a", "b", "c"});
  EXPECT_EQ(Get("a"), "a#1");
  EXPECT_EQ(Get("c"), "c#3");
  EXPECT_EQ(made_, 3);
}

TEST_F(LeastRecentlyUsedTest, TheOneUsedLongestAgoGoesAndOnlyIt) {
  Fill({"a", "b", "c"});
  Get("a");  // now b is the one used longest ago, then c
  Get("d");
  EXPECT_EQ(made_, 4);
  // a, c and d are kept: the store did not empty itself.
  EXPECT_EQ(Get("a"), "a#1");
  EXPECT_EQ(Get("c"), "c#3");
  EXPECT_EQ(Get("d"), "d#4");
  EXPECT_EQ(made_, 4);
  // b went, and is made again in place of a, the one now used longest ago.
  EXPECT_EQ(Get("b"), "b#5");
  EXPECT_EQ(Get("a"), "a#6");
}

}  // namespace
}  // namespace pellix
