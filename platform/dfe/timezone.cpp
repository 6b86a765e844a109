/*
 * Chooses the UTC offset of a state, converts offsets between minutes and text, and appends them
 * to clock times. TimeZoneConf takes a manual offset first, then a state's override, then the
 * fixed table. The daylight saving calculation stands apart: the offset functions do not consult
 * it.
 */
#include "platform/dfe/timezone.h"

#include <cstdio>
#include <stdexcept>

namespace orvane::platform::dfe {

int stateUtcOffsetMinutes(std::string_view uf) {
  if (uf == "AC") return -300;
  if (uf == "AM" || uf == "MS" || uf == "MT" || uf == "RO" || uf == "RR") return -240;
  return -180;
}

// The sign is taken off first so that division and remainder work on a positive number: -210 gives
// 210, 3 hours and 30 minutes, "-03:30". Zero is written "+00:00".
std::string formatUtcOffset(int minutes) {
  char sign = minutes < 0 ? '-' : '+';
  int m = minutes < 0 ? -minutes : minutes;
  std::string s(1, sign);
  s += static_cast<char>('0' + (m / 60) / 10);
  s += static_cast<char>('0' + (m / 60) % 10);
  s += ':';
  s += static_cast<char>('0' + (m % 60) / 10);
  s += static_cast<char>('0' + (m % 60) % 10);
  return s;
}

// Strict inverse for exactly six characters: "-04:00" gives (0 * 10 + 4) * 60 + 0 = 240, then
// -240. "-4:00" or "Z" throws.
int parseUtcOffset(std::string_view t) {
  auto digit = [&](std::size_t i) {
    if (i >= t.size() || t[i] < '0' || t[i] > '9') throw std::invalid_argument("Fuso horário inválido: " + std::string(t));
    return t[i] - '0';
  };
  if (t.size() != 6 || (t[0] != '-' && t[0] != '+') || t[3] != ':')
    throw std::invalid_argument("Fuso horário inválido: " + std::string(t));
  int m = (digit(1) * 10 + digit(2)) * 60 + digit(4) * 10 + digit(5);
  return t[0] == '-' ? -m : m;
}

int TimeZoneConf::offsetMinutes(std::string_view uf) const {
  // The manual text is parsed at each call, so a malformed setting throws std::invalid_argument
  // here, when an offset is asked for.
  if (mode == Mode::Manual) return parseUtcOffset(manualOffset);
  if (auto it = stateMinutes.find(std::string(uf)); it != stateMinutes.end()) return it->second;
  return stateUtcOffsetMinutes(uf);
}

std::string TimeZoneConf::offsetText(std::string_view uf) const { return formatUtcOffset(offsetMinutes(uf)); }

std::string formatDateTimeT(core::DateTime dt) {
  core::CivilDateTime c = dt.civil();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
  return buf;
}

// The clock time is written as it stands, without conversion: `dt` must already be the local time
// of `uf`.
std::string formatDateTimeWithZone(core::DateTime dt, std::string_view uf, const TimeZoneConf& conf) {
  return formatDateTimeT(dt) + conf.offsetText(uf);
}

}  // namespace orvane::platform::dfe

namespace orvane::platform::dfe {

namespace {

// The clock time (midnight) of the n-th Sunday of a month.
core::DateTime nthSunday(int year, int month, int n) {
  // October 2017: day 17440 since 1970, remainder 3, weekday (3 + 7 + 4) % 7 = 0, a Sunday; the
  // third is 1 + 0 + 14 = 15. Adding 7 keeps the remainder positive before 1970.
  std::int64_t first = core::daysFromCivil(year, month, 1);
  int weekday = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1/1/1970 was a Thursday; 0 = Sunday
  int day = 1 + (7 - weekday) % 7 + 7 * (n - 1);
  return core::DateTime::fromCivil(year, month, day);
}

core::DateTime dstStart(int year) { return year == 2018 ? nthSunday(2018, 11, 1) : nthSunday(year, 10, 3); }

}  // namespace

bool daylightSavingTime(std::string_view uf, core::DateTime when) {
  static constexpr std::string_view states[] = {"MT", "MS", "GO", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "DF"};
  bool listed = false;
  for (auto s : states) listed |= s == uf;
  if (!listed || when.isEmpty()) return false;
  int year = when.civil().year;
  if (year < 2008 || year > 2019) return false;
  // From the start in one year to the third Sunday of February in the next.
  if (year <= 2018 && when >= dstStart(year)) return true;
  // The start is inclusive and the end exclusive. 2008 has only the part from October on, and 2019
  // only the part before 17 February.
  return year >= 2009 && when < nthSunday(year, 2, 3);
}

}  // namespace orvane::platform::dfe
