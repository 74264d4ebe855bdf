/*
 * Reads the UTC clock, or a replacement function when one is set, and converts between Unix
 * seconds and calendar dates with plain integer arithmetic.
 */
#include "engine/core/WallClock.h"

#include <chrono>

namespace engine::WallClock {
namespace {
std::function<int64_t()>& overrideFn() {
  static std::function<int64_t()> fn;
  return fn;
}
// Days since 1970-01-01 for a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day falls at the end: 1970-01-01 becomes year 1969
  // with doy 306, and the sum comes to day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}
}  // namespace

int64_t NowUnixSeconds() {
  if (overrideFn()) return overrideFn()();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void SetOverride(std::function<int64_t()> now) { overrideFn() = std::move(now); }

void UtcDate(int64_t t, int& year, int& month, int& day) {
  // Division truncates towards zero, so negative times are shifted first to round down: t = -1
  // gives day -1, which is 1969-12-31.
  int64_t z = (t >= 0 ? t : t - 86399) / 86400 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

int64_t FromUtcDate(int year, int month, int day) {
  // normalise the month, then let the day overflow linearly
  int y = year + (month - 1) / 12;
  int m = (month - 1) % 12 + 1;
  // Months below 1 can leave m at zero or less: month 0 of 2024 becomes December 2023 here, while
  // month 14 is already February 2025.
  if (m <= 0) {
    m += 12;
    --y;
  }
  return (daysFromCivil(y, static_cast<unsigned>(m), 1) + (day - 1)) * 86400;
}

}  // namespace engine::WallClock
