/*
 * Checks DateTime, which counts seconds from the start of year 1 and offers text, calendar parts
 * and arithmetic on them, and a FakeClock that a test moves by hand inside a World. Parse and
 * ToText have tables of their own, one of texts that must survive both ways and one of texts that
 * must be refused. The later tables use Parse's result without asking whether it has a value, so
 * their texts must be valid.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/world_test_support.h"

namespace calcora {
namespace {

class TextRoundTripTest : public ::testing::TestWithParam<const char*> {};

TEST_P(TextRoundTripTest, ParseReadsBackWhatToTextWrote) {
    const std::optional<DateTime> parsed = DateTime::Parse(GetParam());
    ASSERT_TRUE(parsed.has_value());

    EXPECT_EQ(parsed->ToText(), GetParam());
    // Compares the values themselves, beyond the text checked above.
    EXPECT_EQ(DateTime::Parse(parsed->ToText()), parsed);
}

// Holds both ends of the range, years 1 and 9999, and leap days in 2000, divisible by 400, and in
// 2024, divisible by 4 only.
INSTANTIATE_TEST_SUITE_P(Dates, TextRoundTripTest,
                         ::testing::Values("0001-01-01 00:00:00", "1970-01-01 00:00:00",
                                           "1999-12-31 23:59:59", "2000-02-29 12:30:45",
                                           "2024-02-29 23:59:59", "2026-07-04 08:05:09",
                                           "9999-12-31 23:59:59"));

class MalformedTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MalformedTextTest, IsRejected) {
    EXPECT_FALSE(DateTime::Parse(GetParam()).has_value()) << '"' << GetParam() << '"';
}

// Several of these have the right length of 19 and fail for another reason: "0:00:000" has its
// colons out of place, and "+024" and "-1" carry signs that a lenient number reader would take.
// 1900 is divisible by 100 but not by 400, so it has no 29 February.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedTextTest,
    ::testing::Values("", "2024-01-01", "2024-01-01 00:00", "2024-01-01 00:00:00 ",
                      " 2024-01-01 00:00:00", "2024-01-01T00:00:00", "2024/01/01 00:00:00",
                      "2024-1-01 00:00:00", "2024-01-01 0:00:000", "2024-01-0a 00:00:00",
                      "+024-01-01 00:00:00", "2024-01-01 00:00:-1", "0000-01-01 00:00:00",
                      "2024-00-10 00:00:00", "2024-13-01 00:00:00", "2024-01-00 00:00:00",
                      "2024-01-32 00:00:00", "2024-04-31 00:00:00", "2023-02-29 00:00:00",
                      "1900-02-29 00:00:00", "2024-01-01 24:00:00", "2024-01-01 00:60:00",
                      "2024-01-01 00:00:60"));

struct AddDaysCase {
    const char* from;
    int days;
    const char* to;
};

class AddDaysTest : public ::testing::TestWithParam<AddDaysCase> {};

TEST_P(AddDaysTest, CrossesMonthsAndLeapYears) {
    const DateTime from = *DateTime::Parse(GetParam().from);

    EXPECT_EQ(from.AddDays(GetParam().days).ToText(), GetParam().to);
}

// The time of day must stay as it was. From 31 January 2024, 29 days lead to 29 February and the
// 30th to 1 March. The last case steps back onto the earliest date there is.
INSTANTIATE_TEST_SUITE_P(
    Dates, AddDaysTest,
    ::testing::Values(AddDaysCase{"2024-02-28 10:00:00", 1, "2024-02-29 10:00:00"},
                      AddDaysCase{"2023-02-28 10:00:00", 1, "2023-03-01 10:00:00"},
                      AddDaysCase{"1900-02-28 00:00:00", 1, "1900-03-01 00:00:00"},
                      AddDaysCase{"2000-02-28 00:00:00", 1, "2000-02-29 00:00:00"},
                      AddDaysCase{"2024-03-01 06:00:00", -1, "2024-02-29 06:00:00"},
                      AddDaysCase{"2024-01-31 00:00:00", 30, "2024-03-01 00:00:00"},
                      AddDaysCase{"2024-12-31 23:59:59", 1, "2025-01-01 23:59:59"},
                      AddDaysCase{"2024-01-01 00:00:00", 366, "2025-01-01 00:00:00"},
                      AddDaysCase{"2023-01-01 00:00:00", 365, "2024-01-01 00:00:00"},
                      AddDaysCase{"0001-01-02 00:00:00", -1, "0001-01-01 00:00:00"}));

struct WeekdayCase {
    const char* date;
    int dayOfWeek;  // 0 Sunday
};

class DayOfWeekTest : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(DayOfWeekTest, OfKnownDates) {
    EXPECT_EQ(DateTime::Parse(GetParam().date)->dayOfWeek(), GetParam().dayOfWeek);
}

// Year 1 begins on a Monday. Counting that day as 0, day n falls on (n + 1) % 7: 1970-01-01 is day
// 719162, which gives 4, a Thursday. The late hour there shows that the time does not shift the
// day.
INSTANTIATE_TEST_SUITE_P(
    Dates, DayOfWeekTest,
    ::testing::Values(WeekdayCase{"0001-01-01 00:00:00", 1}, WeekdayCase{"1970-01-01 23:59:59", 4},
                      WeekdayCase{"2000-01-01 00:00:00", 6}, WeekdayCase{"2000-02-29 00:00:00", 2},
                      WeekdayCase{"2024-01-01 00:00:00", 1}, WeekdayCase{"2024-03-31 12:00:00", 0},
                      WeekdayCase{"2026-01-01 00:00:00", 4}));

TEST(DateTimeTest, ZeroDateIsYearOneJanuaryFirstAtMidnight) {
    const DateTime zero;

    EXPECT_EQ(zero.ToText(), "0001-01-01 00:00:00");
    EXPECT_EQ(zero.year(), 1);
    EXPECT_EQ(zero.month(), 1);
    EXPECT_EQ(zero.day(), 1);
    EXPECT_EQ(zero.secondsSinceYearOne(), 0);
    EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:00"), zero);
}

TEST(DateTimeTest, UnixSecondsRoundTrip) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).ToText(), "1970-01-01 00:00:00");
    const DateTime d = DateTime::FromParts(2026, 3, 14, 15, 9, 26);
    EXPECT_EQ(DateTime::FromUnixSeconds(d.ToUnixSeconds()), d);
    // A known pair, needed because the round trip above would also pass if both directions were
    // off by the same amount.
    EXPECT_EQ(DateTime::FromParts(2001, 9, 9, 1, 46, 40).ToUnixSeconds(), 1000000000);
}

TEST(DateTimeTest, PartsAndDifferences) {
    const DateTime a = DateTime::FromParts(2024, 2, 28, 22, 30, 15);
    // 22:30:15 plus 3 hours is 01:30:15 on the next day, 29 February as 2024 is a leap year; a
    // minute and 2 seconds more give 01:31:17.
    const DateTime b = a.AddHours(3).AddMinutes(1).AddSeconds(2);

    EXPECT_EQ(b.ToText(), "2024-02-29 01:31:17");
    EXPECT_EQ(b.SecondsSince(a), 3 * 3600 + 60 + 2);
    EXPECT_EQ(b.Date().ToText(), "2024-02-29 00:00:00");
    EXPECT_EQ(b.hour(), 1);
    EXPECT_EQ(b.minute(), 31);
    EXPECT_EQ(b.second(), 17);
    EXPECT_DOUBLE_EQ(a.AddDays(2).TotalDaysSince(a), 2.0);
    EXPECT_LT(a, b);
}

TEST(FakeClockTest, StandsStillUntilMovedAndKeepsItsUtcOffset) {
    auto clock = std::make_unique<FakeClock>(DateTime::FromParts(2026, 1, 1, 12), 3600);
    // Taken before the pointer is moved away, as the test still has to move the clock once the
    // world has it. It may be used only while the world lives.
    FakeClock* fake = clock.get();
    WorldOptions options = QuietWorldOptions();
    options.clock = std::move(clock);
    World world(std::move(options));

    EXPECT_EQ(world.clock().Now().ToText(), "2026-01-01 12:00:00");
    EXPECT_EQ(world.clock().UtcNow().ToText(), "2026-01-01 11:00:00");
    // Ten frames of one second each pass in the world, yet its clock must not move.
    engine_test::TickFrames(world, 10, 1.0f);
    EXPECT_EQ(world.clock().Now().ToText(), "2026-01-01 12:00:00");

    fake->Advance(86400 + 30);
    EXPECT_EQ(world.clock().Now().ToText(), "2026-01-02 12:00:30");
    fake->Set(DateTime::FromParts(2027, 6, 1));
    // Set takes local time, so midnight on 1 June less the offset of 3600 seconds is 23:00 on 31
    // May in UTC.
    EXPECT_EQ(world.clock().UtcNow().ToText(), "2027-05-31 23:00:00");
}

}  // namespace
}  // namespace calcora
