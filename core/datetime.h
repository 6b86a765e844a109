#pragma once
#include <compare>
#include <cstdint>
#include <string>

namespace orvane::core {

struct CivilDateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Civil time as a count of milliseconds since 30/12/1899 00:00; 0 is the empty
// date. Date and Time are thin types of the same representation: a Date has no
// time of day, a Time lies within one day.
class DateTime {
 public:
  static constexpr std::int64_t kMsPerDay = 86400000;

  constexpr DateTime() = default;
  static constexpr DateTime fromMs(std::int64_t ms) { DateTime d; d.ms_ = ms; return d; }
  // Throws std::invalid_argument for an impossible date or time.
  static DateTime fromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0);
  static DateTime fromCivil(const CivilDateTime& c) {
    return fromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
  }
  // The day-fraction representation of older files and spreadsheets (days since 30/12/1899).
  static DateTime fromDays(double days);

  constexpr std::int64_t ms() const { return ms_; }
  constexpr bool isEmpty() const { return ms_ == 0; }
  double toDays() const { return static_cast<double>(ms_) / kMsPerDay; }
  CivilDateTime civil() const;
  // Whole days since 30/12/1899 (floor), and the milliseconds within that day.
  std::int64_t dayNumber() const;
  std::int64_t msOfDay() const { return ms_ - dayNumber() * kMsPerDay; }

  DateTime datePart() const { return fromMs(dayNumber() * kMsPerDay); }
  DateTime addDays(std::int64_t days) const { return fromMs(ms_ + days * kMsPerDay); }
  DateTime addMs(std::int64_t ms) const { return fromMs(ms_ + ms); }

  // "yyyy-mm-dd hh:mm:ss.zzz", for logs and tests.
  std::string iso() const;

  constexpr auto operator<=>(const DateTime&) const = default;

 private:
  std::int64_t ms_ = 0;
};

class Date {
 public:
  constexpr Date() = default;
  explicit Date(DateTime dt) : dt_(dt.datePart()) {}
  static Date fromCivil(int year, int month, int day) { return Date(DateTime::fromCivil(year, month, day)); }
  constexpr DateTime dateTime() const { return dt_; }
  constexpr bool isEmpty() const { return dt_.isEmpty(); }
  CivilDateTime civil() const { return dt_.civil(); }
  constexpr auto operator<=>(const Date&) const = default;

 private:
  DateTime dt_;
};

class Time {
 public:
  constexpr Time() = default;
  explicit Time(DateTime dt) : dt_(DateTime::fromMs(dt.msOfDay())) {}
  static Time fromCivil(int hour, int minute, int second, int millisecond = 0) {
    return Time(DateTime::fromCivil(1899, 12, 30, hour, minute, second, millisecond));
  }
  constexpr DateTime dateTime() const { return dt_; }
  constexpr std::int64_t msOfDay() const { return dt_.ms(); }
  CivilDateTime civil() const { return dt_.civil(); }
  constexpr auto operator<=>(const Time&) const = default;

 private:
  DateTime dt_;
};

// Days from 1/1/1970 of a civil date (proleptic Gregorian), and back.
std::int64_t daysFromCivil(int year, int month, int day);
void civilFromDays(std::int64_t days, int& year, int& month, int& day);
bool isValidDate(int year, int month, int day);

}  // namespace orvane::core
