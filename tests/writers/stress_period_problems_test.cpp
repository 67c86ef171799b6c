/*
 * Checks the wording of the shared stress-period messages: counts use the singular or plural noun
 * given by the caller, a single missing period is named alone while several form an "a to b"
 * range, and period labels are numbered from one.
 */
#include "writers/stress_period_problems.h"

#include <gtest/gtest.h>

namespace {

TEST(StressPeriodProblems, MissingEntriesNameThePeriodsWithoutOne) {
    struct Case {
        std::size_t given;
        std::size_t periods;
        const char* text;
    };
    const Case cases[] = {
        {1, 3,
         "Recharge: 1 recharge entry for 3 stress periods; stress periods 2 to 3 have no "
         "recharge entry."},
        {2, 3,
         "Recharge: 2 recharge entries for 3 stress periods; stress period 3 has no "
         "recharge entry."},
        {0, 1,
         "Recharge: 0 recharge entries for 1 stress period; stress period 1 has no "
         "recharge entry."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(veldra::missingPeriodEntries("Recharge", "recharge entry", "recharge entries",
                                               c.given, c.periods),
                  c.text);
    }
    // The index is zero-based, so index 0 is labelled as period 1.
    EXPECT_EQ(veldra::stressPeriodLabel(0), "Stress period 1");
}

} // namespace
