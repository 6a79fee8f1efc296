/*
 * Checks that the country code lookup is exact: lower case, padding, a third letter or an unlisted
 * pair such as UK gives 0.
 */
#include <gtest/gtest.h>

#include "game/ads_analytics/ads_server/CountryCode.h"

using kelvo::CountryCode;

TEST(CountryCode, AlphaTwoCodesGiveTheirNumbersAndAnythingElseZero) {
  struct Case {
    const char* code;
    int number;
  };
  const Case cases[] = {{"CN", 156}, {"GB", 826}, {"AX", 248}, {"US", 840}, {"DE", 276}, {"AD", 20},
                        {"ZW", 716}, {"SS", 728}, {"BQ", 535}, {"us", 0},   {"", 0},     {"??", 0},
                        {"USA", 0},  {" US", 0},  {"EU", 0},   {"UK", 0}};
  for (const Case& c : cases) EXPECT_EQ(CountryCode::ToNumeric(c.code), c.number) << c.code;
  // The size catches a lost or added code that no case samples.
  EXPECT_EQ(CountryCode::codeNums().size(), 249u);
}
