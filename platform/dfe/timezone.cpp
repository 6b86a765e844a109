#include "platform/dfe/timezone.h"

#include <cstdio>
#include <stdexcept>

namespace orvane::platform::dfe {

int stateUtcOffsetMinutes(std::string_view uf) {
  if (uf == "AC") return -300;
  if (uf == "AM" || uf == "MS" || uf == "MT" || uf == "RO" || uf == "RR") return -240;
  return -180;
}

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

std::string formatDateTimeWithZone(core::DateTime dt, std::string_view uf, const TimeZoneConf& conf) {
  return formatDateTimeT(dt) + conf.offsetText(uf);
}

}  // namespace orvane::platform::dfe
