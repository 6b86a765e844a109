// The destination state's share of the interstate ICMS difference, by the year
// of issue, at the edges of each year of the phase-in.
#include <gtest/gtest.h>

#include "core/datetime.h"
#include "fiscal/taxrules/model/difal.h"

namespace {

using orvane::core::DateTime;
using orvane::fiscal::TDifal;

TEST(Difal, TheDestinationShareFollowsTheYearOfIssue) {
  struct Case {
    int year, month, day, hour;
    double share;
  } const cases[] = {
      {1899, 12, 30, 0, 0},  // the empty date
      {2010, 6, 1, 0, 0},     {2015, 12, 31, 23, 0}, {2016, 1, 1, 0, 40},  {2016, 12, 31, 23, 40},
      {2017, 1, 1, 0, 60},    {2017, 7, 15, 12, 60}, {2018, 1, 1, 0, 80},  {2018, 6, 30, 8, 80},
      {2018, 12, 31, 23, 80}, {2019, 1, 1, 0, 100},  {2020, 2, 29, 0, 100}, {2031, 12, 31, 0, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDifal::AlPartilhaICMS(DateTime::fromCivil(c.year, c.month, c.day, c.hour)), c.share)
        << c.day << "/" << c.month << "/" << c.year;
}

}  // namespace
