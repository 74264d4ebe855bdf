#pragma once
// The calendar clock (UTC seconds since the Unix epoch). Tests and simulations may replace it
// with a fixed or advancing value; gameplay timing never uses it (see Time.h).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

namespace WallClock {
int64_t NowUnixSeconds();
// Replaces the clock (nullptr restores the system clock).
void SetOverride(std::function<int64_t()> now);
// The UTC calendar date of a Unix time as year, month (1-12), day (1-31).
void UtcDate(int64_t unixSeconds, int& year, int& month, int& day);
// Unix time of 00:00 UTC of a calendar date (days may overflow the month: day 32 of January
// is February 1).
int64_t FromUtcDate(int year, int month, int day);
}  // namespace WallClock

}  // namespace engine
