// The checks of what must hold: where they are on, a failure says where and why and stops; where they
// are off, the condition is not even evaluated, so a check costs release builds nothing.
#include <gtest/gtest.h>

#include "base/check.h"

namespace {

#ifdef NDEBUG
constexpr bool kChecksOn = false;
#else
constexpr bool kChecksOn = true;
#endif

TEST(CheckTest, TheConditionIsEvaluatedOnlyWhereChecksAreOn) {
  int evaluated = 0;
  GB_CHECK(++evaluated > 0, "counting");
  EXPECT_EQ(evaluated, kChecksOn ? 1 : 0);
}

TEST(CheckDeathTest, AFailedCheckNamesItsFileLineAndReasonAndStops) {
  if (!kChecksOn) GTEST_SKIP() << "checks are compiled out of this build";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int goals = 11;
  EXPECT_DEATH(GB_CHECK(goals <= 10, "a score past the winning one"),
               "check_test\\.cpp:[0-9]+: check failed: a score past the winning one \\(goals <= 10\\)");
}

}  // namespace
