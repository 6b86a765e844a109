#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/datetime.h"

namespace orvane::platform::dfe {

// The UTC offset written into the date-times of electronic documents. Brazil keeps no
// daylight saving since 2019, so each state has one fixed offset: -05:00 for AC,
// -04:00 for AM, MS, MT, RO and RR, -03:00 for every other state and for anything that
// is not a state (the national environment, "EX", "SV..."). A setting may fix one
// offset for every state, or override single states.
struct TimeZoneConf {
  enum class Mode { PorUF, Manual };
  Mode mode = Mode::PorUF;
  std::string manualOffset = "-03:00";      // used in Manual mode, "±hh:mm"
  std::map<std::string, int> stateMinutes;  // overrides by abbreviation, minutes east of UTC

  int offsetMinutes(std::string_view uf) const;
  // "-03:00"
  std::string offsetText(std::string_view uf) const;
};

// The fixed table: minutes east of UTC for a state abbreviation.
int stateUtcOffsetMinutes(std::string_view uf);
// "±hh:mm" of a number of minutes; parses it back (throws std::invalid_argument).
std::string formatUtcOffset(int minutes);
int parseUtcOffset(std::string_view text);

// Whether the state kept daylight saving time at that clock time, under the rule of
// 2008: MT, MS, GO, MG, ES, RJ, SP, PR, SC, RS and DF, from the third Sunday of October
// (the first Sunday of November in 2018) to the third Sunday of February of the next
// year, until it was abolished in 2019; never since.
bool daylightSavingTime(std::string_view uf, core::DateTime when);

// "YYYY-MM-DDThh:mm:ss"
std::string formatDateTimeT(core::DateTime dt);
// "YYYY-MM-DDThh:mm:ss±hh:mm" with the offset of the state.
std::string formatDateTimeWithZone(core::DateTime dt, std::string_view uf, const TimeZoneConf& conf);

}  // namespace orvane::platform::dfe
