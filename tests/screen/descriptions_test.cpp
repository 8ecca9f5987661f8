// The descriptions' Polish: numbers with their nouns declined.
#include <gtest/gtest.h>

#include "screen/descriptions.h"

namespace {

// The noun follows the last two digits: 1 alone is singular, endings 2 to 4 take the nominative
// plural except 12 to 14, the rest the genitive plural. So 22 gives "złote", but 12 and 114 give
// "złotych".
TEST(Descriptions, RedBallsAndMoneyAreDeclinedByTheirNumber) {
  const struct {
    int16_t count;
    const char* redBalls;
    const char* money;
  } cases[] = {
      {0, "nie ma już czerwonych kul", "0 złotych"},      {1, "została 1 czerwona kula", "1 złoty"},
      {2, "zostały 2 czerwone kule", "2 złote"},          {5, "zostało 5 czerwonych kul", "5 złotych"},
      {12, "zostało 12 czerwonych kul", "12 złotych"},    {22, "zostały 22 czerwone kule", "22 złote"},
      {114, "zostało 114 czerwonych kul", "114 złotych"},
  };
  for (const auto& c : cases) {
    // Names the count in a failure, since all rows share the same two checks.
    SCOPED_TRACE(c.count);
    EXPECT_EQ(RedBallsText(c.count), c.redBalls);
    EXPECT_EQ(MoneyText(c.count), c.money);
  }
  EXPECT_EQ(MoneyText(1100), "1100 złotych");
}

}  // namespace
