// The waits of a loop that keeps polling in vain: as asked at first, then doubling
// to the backend's longest, and as asked again once input came.
#include "platform/idle_waits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Waits(platform::IdleWaits& waits, int askedMs, int polls) {
  std::vector<int> out;
  out.reserve(static_cast<size_t>(polls));
  for (int i = 0; i < polls; ++i) out.push_back(waits.Next(askedMs));
  return out;
}

TEST(IdleWaits, GrowToTheLongestAndStartAgainAfterInput) {
  const struct {
    int longestMs, askedMs;
    std::vector<int> waits;
  } cases[] = {
      {platform::IdleWaits::kLongestMs, 5, {5, 5, 5, 10, 20, 40, 80, 100, 100}},
      {250, 5, {5, 5, 5, 10, 20, 40, 80, 160, 250, 250}},
      {250, 0, {0, 0, 0, 0}},            // a poll that asks for no wait never waits
      {100, 300, {300, 300, 300, 300}},  // a longer wait asked for is kept
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "longest " << c.longestMs << ", asked " << c.askedMs);
    platform::IdleWaits waits(c.longestMs);
    EXPECT_EQ(Waits(waits, c.askedMs, static_cast<int>(c.waits.size())), c.waits);
    waits.Reset();
    EXPECT_EQ(waits.Next(c.askedMs), c.askedMs);
  }
}

}  // namespace
