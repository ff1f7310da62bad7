/*
 * Turns calendar dates into a single count of seconds from 0001-01-01 00:00:00 and back, in the
 * Gregorian calendar carried backwards. Dates go through a day number: DaysFromCivil makes it,
 * CivilFromDays undoes it, and the two must change together. The count carries no time zone, so a
 * local and a UTC value look alike, and ToUnixSeconds gives true Unix time for values built from
 * UTC.
 */
#include "platform/clock.h"

#include <charconv>
#include <ctime>

namespace calcora {

namespace {
// Days from 0001-01-01 to the civil date (Howard Hinnant's algorithm, shifted to year 1).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last, where it shifts no later month.
    // January and February belong to the year before.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 is the days before it: 0, 31 and 61 for March,
    // April and May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 306;  // day 0 = 0000-03-01 -> shift below
}

int64_t YearOneDays() {
    static const int64_t days = DaysFromCivil(1, 1, 1);
    return days;
}

struct Civil {
    int64_t y;
    unsigned m, d;
};
Civil CivilFromDays(int64_t z) {
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days so far before dividing. Day 1460, a 29 February, gives 1459 / 365 =
    // 3, still the fourth year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

int64_t UnixEpochDays() {
    return DaysFromCivil(1970, 1, 1) - YearOneDays();
}

bool ReadInt(std::string_view text, size_t pos, size_t len, int& out) {
    if (pos + len > text.size()) return false;
    // from_chars would take a minus sign and stop quietly at a non-digit, so "-1" or "1x" must
    // fail here.
    for (size_t i = pos; i < pos + len; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    auto r = std::from_chars(text.data() + pos, text.data() + pos + len, out);
    return r.ec == std::errc();
}
}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
        YearOneDays();
    // Nothing is range-checked: a second of 60 carries into the next minute. Parse checks its
    // fields before calling this.
    return DateTime(days * 86400 + hour * 3600 + minute * 60 + second);
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return DateTime(UnixEpochDays() * 86400 + seconds);
}

int64_t DateTime::ToUnixSeconds() const {
    return seconds_ - UnixEpochDays() * 86400;
}

static Civil CivilOf(int64_t seconds) {
    // Rounds down, where plain division rounds toward zero: -1 second belongs to day -1, not day
    // 0.
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    return CivilFromDays(days + YearOneDays());
}

int DateTime::year() const {
    return static_cast<int>(CivilOf(seconds_).y);
}
int DateTime::month() const {
    return static_cast<int>(CivilOf(seconds_).m);
}
int DateTime::day() const {
    return static_cast<int>(CivilOf(seconds_).d);
}

int DateTime::dayOfWeek() const {
    // 0001-01-01 was a Monday.
    const int64_t days = seconds_ >= 0 ? seconds_ / 86400 : (seconds_ - 86399) / 86400;
    // Sunday is 0, so day 0 gives 1. The second % 7 keeps days before year 1 in 0 to 6.
    return static_cast<int>(((days + 1) % 7 + 7) % 7);
}

std::string DateTime::ToText() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(),
                  hour(), minute(), second());
    return buffer;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    int y, mo, d, h, mi, s;
    if (!ReadInt(text, 0, 4, y) || !ReadInt(text, 5, 2, mo) || !ReadInt(text, 8, 2, d) ||
        !ReadInt(text, 11, 2, h) || !ReadInt(text, 14, 2, mi) || !ReadInt(text, 17, 2, s)) {
        return std::nullopt;
    }
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is already known to be 1 to 12, so the index is in range. 2000-02-29 passes,
    // 1900-02-29 does not.
    if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
    return FromParts(y, mo, d, h, mi, s);
}

DateTime SystemClock::Now() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec);
}

DateTime SystemClock::UtcNow() const {
    return DateTime::FromUnixSeconds(std::time(nullptr));
}

}  // namespace calcora
