/*
 * Converts between calendar dates and a millisecond count, going through a day number.
 * daysFromCivil and civilFromDays count from 1970, and kEpochOffsetDays shifts that to the 1899
 * origin. Days are split off with a floor, so the time of day is never negative, even before the
 * origin.
 */
#include "core/datetime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace orvane::core {
namespace {

// 30/12/1899 counted from 1/1/1970.
constexpr std::int64_t kEpochOffsetDays = -25569;

// Plain division truncates toward zero: -1 ms would fall on day 0, where the floor puts it on day
// -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

std::int64_t daysFromCivil(int y, int m, int d) {
  // January and February count as the end of the previous year, so a leap day is the last day of
  // its year and shifts no month after it.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: the 153/5 step yields the month lengths, so 1 April gives (153 + 2) / 5 =
  // 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years are 146,097 days, and 719,468 days separate 1 March of year 0 from 1/1/1970.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the leap days before dividing by 365, so the last day of a leap year does not spill
  // into the next.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

bool isValidDate(int y, int m, int d) {
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static const int len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  int max = (m == 2 && leap) ? 29 : len[m - 1];
  return d <= max;
}

DateTime DateTime::fromCivil(int year, int month, int day, int hour, int minute, int second, int ms) {
  if (!isValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || ms < 0 || ms > 999) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Data ou hora inválida: %02d/%02d/%04d %02d:%02d:%02d", day, month, year, hour,
                  minute, second);
    throw std::invalid_argument(buf);
  }
  std::int64_t days = daysFromCivil(year, month, day) - kEpochOffsetDays;
  return fromMs(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * 1000LL + ms);
}

DateTime DateTime::fromDays(double days) {
  if (!std::isfinite(days)) throw std::invalid_argument("Data inválida.");
  // Older files write times before 1899 as negative days with a positive fraction.
  double whole = std::trunc(days);
  // The fraction always counts forward from its whole day: -1.25 is day -1 plus 6 hours,
  // 29/12/1899 06:00.
  double frac = std::fabs(days - whole);
  std::int64_t ms = static_cast<std::int64_t>(whole) * kMsPerDay + std::llround(frac * kMsPerDay);
  return fromMs(ms);
}

std::int64_t DateTime::dayNumber() const { return floorDiv(ms_, kMsPerDay); }

CivilDateTime DateTime::civil() const {
  CivilDateTime c;
  std::int64_t day = dayNumber();
  civilFromDays(day + kEpochOffsetDays, c.year, c.month, c.day);
  // For -1 ms the day is -1 and the rest 86,399,999, which reads 23:59:59.999 on 29/12/1899.
  std::int64_t rest = ms_ - day * kMsPerDay;
  c.hour = static_cast<int>(rest / 3600000);
  c.minute = static_cast<int>(rest / 60000 % 60);
  c.second = static_cast<int>(rest / 1000 % 60);
  c.millisecond = static_cast<int>(rest % 1000);
  return c;
}

std::string DateTime::iso() const {
  CivilDateTime c = civil();
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                c.second, c.millisecond);
  return buf;
}

}  // namespace orvane::core
