/*
 * Checks the value types without a database: exact decimal arithmetic and its limits, calendar
 * days, and the way from typed text through a column to displayed text. Numbers are built from
 * text and mostly compared as text, so a lost digit shows. Where a result cannot be held exactly,
 * an exception is expected rather than a rounded or wrapped value.
 */
#include <gtest/gtest.h>

#include "runtime/column.h"
#include "runtime/refusal.h"

namespace buydesk {
namespace {

// A text that is no number throws here, so a slip in a test's own data cannot pass for a result.
Decimal number(std::string_view text) { return Decimal::parse(text).value(); }

TEST(Decimal, AddsAndMultipliesExactly) {
    EXPECT_EQ(number("1.1") * 3, number("3.30"));
    EXPECT_EQ(number("0.1") + number("0.2") - number("0.3"), 0);
    // (10^10 - 10^-6)² = 10^20 - 20000 + 10^-12, which takes 32 digits, about twice what a double
    // holds.
    EXPECT_EQ((number("9999999999.999999") * number("-9999999999.999999")).to_string(),
              "-99999999999999980000.000000000001");
    EXPECT_LT(number("9.5"), number("10"));
    // Comparing must work even where the two numbers have no common scale within the digits
    // available; adding such a pair throws.
    EXPECT_LT(number("-1e30"), number("1e-30"));
    EXPECT_EQ(number("-0.050").to_string(), "-0.05");
    EXPECT_EQ(number("1.5e+3").to_string(2), "1500.00");
}

TEST(Decimal, ReadsEveryDigitOfLongNumbers) {
    // The lengths lie on both sides of what a 64-bit integer holds and go up to 38 digits, the
    // longest accepted.
    const std::vector<std::string> texts{"123456789012345678",
                                         "1234567890123456789",
                                         "-12345678901234567890.123456789",
                                         "0.0000000000000000001",
                                         "98765432109876543.21",
                                         std::string(38, '9'),
                                         "-" + std::string(20, '9') + "." + std::string(18, '9')};
    for (const std::string& text : texts) EXPECT_EQ(number(text).to_string(), text);
    EXPECT_EQ(number(std::string(30, '0') + "1.50").to_string(), "1.5");
    EXPECT_EQ(number("00000000000000000012345678901234567890").to_string(), "12345678901234567890");
}

TEST(Decimal, RoundsHalvesAwayFromZeroFromTheExactQuotient) {
    // 0.045 / 3 is exactly 0.015 and rounds up to 0.02, while 0.044999 / 3 is just below and gives
    // 0.01; rounding in two steps would make that 0.02 as well. A negative result that rounds to
    // nothing is shown as 0, without a sign.
    const struct {
        const char *dividend, *divisor;
        int decimals;
        const char* quotient;
    } cases[] = {
        {"0.045", "3", 2, "0.02"}, {"-0.045", "3", 2, "-0.02"}, {"0.045", "-3", 2, "-0.02"},
        {"7.035", "7", 2, "1.01"}, {"4", "3", 4, "1.3333"},     {"0.044999", "3", 2, "0.01"},
        {"2.5", "1", 0, "3"},      {"1", "0.008", 2, "125"},    {"-0.001", "1", 2, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(divide(number(c.dividend), number(c.divisor), c.decimals).to_string(), c.quotient);
    }
}

TEST(Decimal, NeverWrapsAround) {
    EXPECT_THROW(number("1e20") * number("1e20"), std::overflow_error);
    EXPECT_THROW(number("9e37") + number("9e37"), std::overflow_error);
    // The exact sum needs 61 digits; the small number must not be dropped silently.
    EXPECT_THROW(number("1e30") + number("1e-30"), std::overflow_error);
    for (const char* text : {"", "-", ".", "1.2.3", "1e", "1e99", "12a", "NaN"})
        EXPECT_FALSE(Decimal::parse(text));
    EXPECT_FALSE(Decimal::parse(std::string(39, '9')));
}

TEST(DateTime, CountsCalendarDays) {
    const DateTime moment = DateTime::parse("2024-02-28 23:59:58").value();
    EXPECT_EQ(moment.plus_days(2).to_string(), "2024-03-01 23:59:58");
    // 28 February is day 59 of the year, so 59 days back is the last day of the year before.
    EXPECT_EQ(moment.date().plus_days(-59).to_string(), "2023-12-31");
    EXPECT_THROW(moment.plus_days(3'000'000), std::overflow_error);
}

// Gives either the displayed text or the refusal's message, so that one table covers both; any
// other exception fails the test.
std::string typed_into(ColumnType type, std::string_view text) {
    const Column column{.name = "c", .type = type};
    try {
        return column.display_text(column.parse(text));
    } catch (const Refusal& refusal) {
        return refusal.what();
    }
}

TEST(Column, TakesWhatAClerkTypesAndRefusesTheRest) {
    using enum ColumnType;
    const struct {
        ColumnType type;
        // A std::string, since one case holds a zero byte, at which a C string would end.
        std::string typed;
        const char* result;
    } cases[] = {
        {price, " -1234567.5 ", "-1,234,567.50"},
        {price, "１２。３４５", "12.345"},
        {percent, "33.3333", "33.33"},
        {quantity, "-12345.125", "-12,345.125"},
        {quantity, "1e3", "请输入有效的数字！"},
        {quantity, "1,5", "请输入有效的数字！"},
        {quantity, "10000000000", "输入的数值过大！"},
        {quantity, "0.0000001", "最多只能输入6位小数！"},
        {integer, "1.5", "请输入整数！"},
        {date, "20260301", "2026-03-01"},
        {date, "2026/3/1", "2026-03-01"},
        {date, "2026.12.1", "2026-12-01"},
        {date, "2026-02-29", "请输入有效的日期，例如 2026-03-01！"},
        {text, "𠮷'; --", "𠮷'; --"},
        {text, std::string{"a\0b", 3}, "输入的内容含有无效字符！"},
        {text, "\xC0\xAF", "输入的内容含有无效字符！"},
        {text, "\xE4\xB8", "输入的内容含有无效字符！"},
        {text, std::string(101, 'x'), "最多只能输入100个字符！"},
    };
    for (const auto& c : cases) EXPECT_EQ(typed_into(c.type, c.typed), c.result) << c.typed;
}

}  // namespace
}  // namespace buydesk
