#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calcora {

// A calendar moment to the second, proleptic Gregorian, from year 1 on. Whether it is local or
// universal time is the caller's knowledge, as with the clock it came from.
class DateTime {
  public:
    DateTime() = default;  // the zero date: year 1, January 1, 00:00:00
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0);
    static DateTime FromUnixSeconds(int64_t seconds);

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(SecondOfDay() / 3600); }
    int minute() const { return static_cast<int>(SecondOfDay() / 60 % 60); }
    int second() const { return static_cast<int>(SecondOfDay() % 60); }
    int dayOfWeek() const;  // 0 Sunday to 6 Saturday
    // Midnight of the same day.
    DateTime Date() const { return DateTime(seconds_ - SecondOfDay()); }

    DateTime AddSeconds(int64_t s) const { return DateTime(seconds_ + s); }
    DateTime AddMinutes(int64_t m) const { return AddSeconds(m * 60); }
    DateTime AddHours(int64_t h) const { return AddSeconds(h * 3600); }
    DateTime AddDays(int64_t d) const { return AddSeconds(d * 86400); }
    int64_t SecondsSince(const DateTime& earlier) const { return seconds_ - earlier.seconds_; }
    double TotalDaysSince(const DateTime& earlier) const {
        return static_cast<double>(SecondsSince(earlier)) / 86400.0;
    }
    int64_t secondsSinceYearOne() const { return seconds_; }
    int64_t ToUnixSeconds() const;

    // "yyyy-MM-dd HH:mm:ss"; Parse reads that form back and rejects anything else.
    std::string ToText() const;
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

  private:
    explicit DateTime(int64_t seconds) : seconds_(seconds) {}
    int64_t SecondOfDay() const { return ((seconds_ % 86400) + 86400) % 86400; }
    int64_t seconds_ = 0;
};

// The device clock.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;     // local time
    virtual DateTime UtcNow() const = 0;  // universal time
};

class SystemClock final : public Clock {
  public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// A clock that stands still until a test moves it.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(DateTime localNow = DateTime::FromParts(2026, 1, 1, 12),
                       int64_t utcOffsetSeconds = 0)
        : now_(localNow), offset_(utcOffsetSeconds) {}
    DateTime Now() const override { return now_; }
    DateTime UtcNow() const override { return now_.AddSeconds(-offset_); }
    void Set(DateTime localNow) { now_ = localNow; }
    void Advance(int64_t seconds) { now_ = now_.AddSeconds(seconds); }

  private:
    DateTime now_;
    int64_t offset_;
};

}  // namespace calcora
