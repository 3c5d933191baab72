// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The three number texts, run against both the x87 and the emulated extended type.

#include "arithmetic/number_text.h"

#include <QtTest>

#include <bit>
#include <cfloat>
#include <limits>
#include <random>

using namespace morvellan;

// Checks the conversions between text and numbers against tables of exact results and two seeded
// random sweeps. Each slot ending in _data fills a table, and QtTest runs the slot of the same
// name without the suffix once per row. Parsed extended values are taken apart with Decompose and
// compared as sign, mantissa and exponent, so a wrong last bit cannot hide. The main formatting
// table gets its values from the parser, so a parser error shows up there too. Refusals are
// checked by their message, through Failing. The macro lets std::string travel as a table column
// and has to stand outside any namespace.
Q_DECLARE_METATYPE(std::string)

namespace {

// Runs the action, drops whatever it computes and hands back the message of the Failure it throws.
// An action that returns normally yields the marker text below, so the caller's comparison fails
// and prints both texts. Other exception types are not caught here.
std::string Failing(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return "(no failure)";
}

} // namespace

// QtTest finds the slots by name through the moc output. Renaming a test therefore means renaming
// its _data partner as well, or QFETCH has no row to read from.
class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    // A finite value is mantissa times 2^exponent, with the top bit of a nonzero mantissa set even
    // for subnormals. In the first row the mantissa is 180 times 2^56, and times 2^-57 that makes
    // 90.
    void parseDecimalRoundsOnceToExtended_data()
    {
        // The values streamed into a row must have exactly these column types. That is why the
        // rows spell out std::string(...) and quint64(...): a bare literal would arrive as another
        // type and not fit the column.
        QTest::addColumn<std::string>("text");
        QTest::addColumn<char>("separator");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<quint64>("mantissa");
        QTest::addColumn<int>("exponent");

        // expected bits from glibc's correctly rounded strtold on x87
        QTest::newRow("integer") << std::string("90") << '.' << false << quint64(0xb400000000000000ull) << -57;
        // Blanks are accepted on both sides here, while ParseInteger accepts them in front but
        // refuses them behind.
        QTest::newRow("blanks around") << std::string("  90  ") << '.' << false << quint64(0xb400000000000000ull)
                                       << -57;
        QTest::newRow("plus sign") << std::string("+90") << '.' << false << quint64(0xb400000000000000ull) << -57;
        QTest::newRow("one tenth") << std::string("0.1") << '.' << false << quint64(0xcccccccccccccccdull) << -67;
        QTest::newRow("comma separator") << std::string("0,1") << ',' << false << quint64(0xcccccccccccccccdull) << -67;
        QTest::newRow("leading separator")
            << std::string(".1") << '.' << false << quint64(0xcccccccccccccccdull) << -67;
        QTest::newRow("exponent form") << std::string("1E-1") << '.' << false << quint64(0xcccccccccccccccdull) << -67;
        QTest::newRow("negative") << std::string("-2.41") << '.' << true << quint64(0x9a3d70a3d70a3d71ull) << -62;
        QTest::newRow("small") << std::string("0.000000000000000000001") << '.' << false
                               << quint64(0x971da05074da7befull) << -133;
        QTest::newRow("thirty digits") << std::string("123456789012345678901234567890") << '.' << false
                                       << quint64(0xc77487fb61b9f077ull) << 33;
        // 10^400 is far beyond a double, which ends near 1.8 times 10^308, but an ordinary finite
        // extended value. The same text has to fail in the ParseDouble table.
        QTest::newRow("1 and 400 zeros") << "1" + std::string(400, '0') << '.' << false
                                         << quint64(0xda763fc8cb9ff9e6ull) << 1265;
        // The decimal text is not exactly the largest value, (2^64 - 1) times 2^16320, but nearer
        // to it than to the next step up, so it must not become an infinity.
        QTest::newRow("largest extended")
            << std::string("1.18973149535723176502e4932") << '.' << false << quint64(0xffffffffffffffffull) << 16320;
        // A separator without any digit counts as zero, although an empty text and a bare exponent
        // are refused.
        QTest::newRow("lone separator") << std::string(".") << '.' << false << quint64(0) << 0;
        // The sign of a zero is kept by the parser and compared here. FormatFigure is the one that
        // drops it, as its own table shows.
        QTest::newRow("minus zero") << std::string("-0") << '.' << true << quint64(0) << 0;
        QTest::newRow("trailing separator")
            << std::string("5.") << '.' << false << quint64(0xa000000000000000ull) << -61;
        // The exponent does not fit in 32 bits. With a zero mantissa the answer is still zero, not
        // an infinity or a refusal.
        QTest::newRow("huge exponent of zero") << std::string("0e999999999999") << '.' << false << quint64(0) << 0;
        // Half of the smallest subnormal is about 1.82e-4951. This text lies under that and goes
        // to zero; 1.9e-4951 further down lies above it and goes up.
        QTest::newRow("below every subnormal") << std::string("1.8e-4951") << '.' << false << quint64(0) << 0;
        // subnormals keep fewer bits, down to 2^-16445 (bits from strtold on x87, as above)
        QTest::newRow("smallest normal") << std::string("3.3621031431120935063e-4932") << '.' << false
                                         << quint64(0x8000000000000000ull) << -16445;
        // This is 2^63 - 1 units of 2^-16445. Moving its top bit to the top of the mantissa shifts
        // it left by one, hence the zero in the lowest bit and the exponent of -16446.
        QTest::newRow("largest subnormal")
            << std::string("3.362103143112093506e-4932") << '.' << false << quint64(0xfffffffffffffffeull) << -16446;
        QTest::newRow("subnormal") << std::string("3.3e-4932") << '.' << false << quint64(0xfb4573617432ddfeull)
                                   << -16446;
        // At this exponent bit 29 of the mantissa stands for 2^-16445, the smallest step there is.
        // Bits 63 to 29 are the 35 usable ones, and everything below must be zero.
        QTest::newRow("subnormal of 35 bits")
            << std::string("1e-4940") << '.' << false << quint64(0xcc64f1cc40000000ull) << -16474;
        // 5e-4950 is about 13.7 units of 2^-16445 and rounds to 14, binary 1110. Shifted to the
        // top of the mantissa that reads 0xe followed by zeros.
        QTest::newRow("negative subnormal of 3 bits")
            << std::string("-5e-4950") << '.' << true << quint64(0xe000000000000000ull) << -16505;
        QTest::newRow("smallest subnormal")
            << std::string("3.6451995318824746025e-4951") << '.' << false << quint64(0x8000000000000000ull) << -16508;
        QTest::newRow("rounds up to the smallest subnormal")
            << std::string("1.9e-4951") << '.' << false << quint64(0x8000000000000000ull) << -16508;
        // The 1 stands at decimal place 1000006, so the value is 10^(1000010 - 1000006) = 10000.
        // Limiting the exponent before the fraction digits are counted would turn this into
        // something else.
        QTest::newRow("exponent larger than a million after a million fraction digits")
            << "0." + std::string(1000005, '0') + "1e1000010" << '.' << false << quint64(0x9c40000000000000ull) << -50;
        // The mirror case: 10^1000008 times 10^-1000004 is again 10000, so a very negative
        // exponent must not be taken for an underflow too early.
        QTest::newRow("exponent below minus a million after a million integer digits")
            << "1" + std::string(1000008, '0') + "e-1000004" << '.' << false << quint64(0x9c40000000000000ull) << -50;
        QTest::newRow("exponent with plus")
            << std::string("6E+6") << '.' << false << quint64(0xb71b000000000000ull) << -41;
        // exact ties, worked out by hand: 2^64 + 1 lies halfway between 2^64 and 2^64 + 2 and goes to the
        // even significand below; 2^64 + 3 to the even one above; 2^63 + 0.5 to 2^63
        QTest::newRow("tie to even below")
            << std::string("18446744073709551617") << '.' << false << quint64(0x8000000000000000ull) << 1;
        QTest::newRow("tie to even above")
            << std::string("18446744073709551619") << '.' << false << quint64(0x8000000000000002ull) << 1;
        QTest::newRow("tie in the fraction")
            << std::string("9223372036854775808.5") << '.' << false << quint64(0x8000000000000000ull) << 0;
        // the same tie with a 1 after 12,000 zeros: a hair above it, so up to 2^63 + 1
        QTest::newRow("above the tie only far down") << "9223372036854775808.5" + std::string(12000, '0') + "1" << '.'
                                                     << false << quint64(0x8000000000000001ull) << 0;
    }

    // Compares the three parts one by one, so a failing row tells whether sign, mantissa or
    // exponent is off.
    void parseDecimalRoundsOnceToExtended()
    {
        QFETCH(std::string, text);
        QFETCH(char, separator);
        QFETCH(bool, negative);
        QFETCH(quint64, mantissa);
        QFETCH(int, exponent);

        const Decomposed d = Decompose(ParseDecimal(text, separator));
        QCOMPARE(d.negative, negative);
        // QCOMPARE needs the same type on both sides, hence the conversion to the column's
        // quint64.
        QCOMPARE(quint64(d.mantissa), mantissa);
        // A zero has no leading bit to fix its exponent, so whatever Decompose reports for it is
        // left out of the comparison.
        if (mantissa != 0) {
            QCOMPARE(d.exponent, exponent);
        }
    }

    void parseDecimalBeyondExtendedIsAnInfinity()
    {
        // This differs from the largest extended text in the table above by its last digit, 8 in
        // place of 2. That puts it past the halfway point to the next step, so it rounds out of
        // the range.
        QVERIFY(IsInf(ParseDecimal("1.18973149535723176508e4932", '.')));
        QVERIFY(IsInf(ParseDecimal("1e99999", '.')));
        // Overflow is not a failure at this level, and the sign must survive it. ParseDouble is
        // what turns an infinity into a failure.
        QVERIFY(ParseDecimal("-1e99999", '.') < 0);
    }

    // Each row breaks one rule of the decimal grammar; the separator column matters for the row
    // where a comma meets a parser expecting a point.
    void parseDecimalRefusesWhatIsNotANumber_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<char>("separator");

        QTest::newRow("empty") << std::string() << '.';
        QTest::newRow("blank") << std::string(" ") << '.';
        QTest::newRow("sign alone") << std::string("-") << '.';
        QTest::newRow("exponent without digits") << std::string("1e") << '.';
        QTest::newRow("exponent without mantissa") << std::string("e5") << '.';
        QTest::newRow("two separators") << std::string("1.2.3") << '.';
        QTest::newRow("other separator") << std::string("1,5") << '.';
        QTest::newRow("blank inside") << std::string("1 2") << '.';
        QTest::newRow("letters") << std::string("abc") << '.';
        QTest::newRow("hexadecimal") << std::string("0x10") << '.';
        // Blanks may surround a number, but a tab does not count as one.
        QTest::newRow("tab") << std::string("\t1") << '.';
        // FormatFigure writes INF for an infinity, and the parser does not take that word back, so
        // such a figure does not survive a round trip through text.
        QTest::newRow("infinity word") << std::string("INF") << '.';
    }

    void parseDecimalRefusesWhatIsNotANumber()
    {
        QFETCH(std::string, text);
        QFETCH(char, separator);
        // The message quotes the text as it was given, blanks included: the row with one blank
        // expects ' ' between the quotes.
        QCOMPARE(Failing([&] { ParseDecimal(text, separator); }), "'" + text + "' is not a valid floating point value");
    }

    // Rows that fail carry 0.0 in the expected column merely to fill it; the test does not look at
    // it.
    void parseDoubleFailsBeyondTheDoubleRange_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<double>("expected");

        QTest::newRow("largest double") << std::string("1.7976931348623157e308") << false << DBL_MAX;
        // The halfway point above DBL_MAX is about 1.79769313486231581e308. The text ending in 58
        // lies just below it and comes down to DBL_MAX, the next row's 59 lies above it and must
        // fail.
        QTest::newRow("rounds down to the largest") << std::string("1.7976931348623158e308") << false << DBL_MAX;
        QTest::newRow("rounds up beyond") << std::string("1.7976931348623159e308") << true << 0.0;
        QTest::newRow("1 and 400 zeros") << "1" + std::string(400, '0') << true << 0.0;
        QTest::newRow("infinite text") << std::string("-1e99999") << true << 0.0;
        QTest::newRow("smallest subnormal")
            << std::string("4.9406564584124654e-324") << false << std::numeric_limits<double>::denorm_min();
        // 1e-400 is a nonzero extended value but far below the smallest double. Too small gives
        // plain zero, in contrast to too large, which fails.
        QTest::newRow("underflows silently") << std::string("1e-400") << false << 0.0;
        QTest::newRow("2.41") << std::string("2.41") << false << 2.41;
        // 2^53 + 1 and 2^53 + 3 lie halfway between two doubles; each goes to the even significand
        QTest::newRow("tie to even below") << std::string("9007199254740993") << false << 9007199254740992.0;
        QTest::newRow("tie to even above") << std::string("9007199254740995") << false << 9007199254740996.0;
    }

    // Failing rows must report exactly kOverflow. The others compare bit patterns written in
    // hexadecimal, which also tells 0.0 from -0.0 and makes a mismatch readable.
    void parseDoubleFailsBeyondTheDoubleRange()
    {
        QFETCH(std::string, text);
        QFETCH(bool, fails);
        QFETCH(double, expected);
        if (fails) {
            QCOMPARE(Failing([&] { ParseDouble(text, '.'); }), std::string(kOverflow));
        } else {
            // bit for bit: a fuzzy comparison of doubles cannot see the last bit
            QCOMPARE(QString::number(std::bit_cast<quint64>(ParseDouble(text, '.')), 16),
                     QString::number(std::bit_cast<quint64>(expected), 16));
        }
    }

    // Plain notation holds from 0.0001 up to below 10^15, and the exponent form takes over
    // outside. The form follows the value after rounding to fifteen digits, which the two rounding
    // rows at the borders pin down.
    void formatFigureWritesFifteenDigits_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<char>("separator");
        QTest::addColumn<std::string>("expected");

        QTest::newRow("total") << std::string("4010") << '.' << std::string("4010");
        QTest::newRow("negative integer") << std::string("-2") << '.' << std::string("-2");
        QTest::newRow("minus zero") << std::string("-0") << '.' << std::string("0");
        QTest::newRow("fraction") << std::string("-1.5") << '.' << std::string("-1.5");
        QTest::newRow("comma") << std::string("2.41") << ',' << std::string("2,41");
        QTest::newRow("largest plain") << std::string("999999999999999") << '.' << std::string("999999999999999");
        // The input is below 10^15, but its fifteen digits round up to 10^15, so it has to leave
        // plain notation.
        QTest::newRow("rounds up to 1E15") << std::string("999999999999999.5") << '.' << std::string("1E15");
        QTest::newRow("10^15") << std::string("1000000000000000") << '.' << std::string("1E15");
        // The first fifteen digits, 123456789012345, are followed by 678 and so round up to end in
        // 346.
        QTest::newRow("long integer") << std::string("123456789012345678") << '.' << std::string("1.23456789012346E17");
        QTest::newRow("ten thousandth") << std::string("0.0001") << '.' << std::string("0.0001");
        // 9.9999999999999999E-5 rounds to 1E-4 and must then be written plainly. Choosing the form
        // before rounding would give an exponent here.
        QTest::newRow("rounds up into plain") << std::string("0.000099999999999999999") << '.' << std::string("0.0001");
        QTest::newRow("small exponent form") << std::string("0.00005") << '.' << std::string("5E-5");
        QTest::newRow("small with separator") << std::string("0.000012") << ',' << std::string("1,2E-5");
        QTest::newRow("one third") << std::string("0.333333333333333333333") << '.' << std::string("0.333333333333333");
        QTest::newRow("half rounds away from zero")
            << std::string("0.1000000000000005") << '.' << std::string("0.100000000000001");
        QTest::newRow("huge") << std::string("1e4000") << '.' << std::string("1E4000");
        QTest::newRow("tiny") << std::string("-1e-4000") << '.' << std::string("-1E-4000");
        // subnormals, as glibc prints the x87 values to 15 digits
        QTest::newRow("subnormal") << std::string("3.3e-4932") << '.' << std::string("3.3E-4932");
        // With 35 bits the stored value is not quite 1e-4940, and fifteen digits are enough to
        // show it. The expected text is the stored value, not the one typed in.
        QTest::newRow("subnormal of 35 bits") << std::string("1e-4940") << '.' << std::string("9.99999999996053E-4941");
        QTest::newRow("negative subnormal of 3 bits")
            << std::string("-5e-4950") << '.' << std::string("-5.10327934463546E-4950");
        QTest::newRow("smallest subnormal")
            << std::string("3.6451995318824746025e-4951") << '.' << std::string("3.64519953188247E-4951");
        // The parser has already turned this text into zero, so a plain 0 is expected instead of
        // an exponent form.
        QTest::newRow("below every subnormal") << std::string("1.8e-4951") << '.' << std::string("0");
        QTest::newRow("infinity") << std::string("1e99999") << '.' << std::string("INF");
        QTest::newRow("minus infinity") << std::string("-1e99999") << '.' << std::string("-INF");
    }

    void formatFigureWritesFifteenDigits()
    {
        QFETCH(std::string, text);
        QFETCH(char, separator);
        QFETCH(std::string, expected);
        // The input is read with a point in every row. The separator column applies to the output
        // alone, so 2.41 with a comma comes out as 2,41.
        QCOMPARE(FormatFigure(ParseDecimal(text, '.'), separator), expected);
    }

    // The parser has no text for a NaN, so the value is made directly instead of through the table
    // above.
    void formatFigureOfANaN()
    {
        QCOMPARE(FormatFigure(std::numeric_limits<Extended>::quiet_NaN(), '.'), std::string("NAN"));
    }

    void formatFigureOfDoubles_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<std::string>("expected");

        QTest::newRow("2.41") << 2.41 << std::string("2.41");
        // Neighbouring doubles near 2.41 are about 4.4e-16 apart, while the fifteenth digit counts
        // steps of 1e-14. The neighbour must therefore print the same text.
        QTest::newRow("largest double below 2.41") << std::nextafter(2.41, 0.0) << std::string("2.41");
        QTest::newRow("2.5") << 2.5 << std::string("2.5");
        QTest::newRow("0.1") << 0.1 << std::string("0.1");
        QTest::newRow("largest double") << DBL_MAX << std::string("1.79769313486232E308");
        QTest::newRow("smallest subnormal")
            << std::numeric_limits<double>::denorm_min() << std::string("4.94065645841247E-324");
    }

    // Widening a double to the extended type is exact, so the digits are those of the double
    // itself, without a decimal parse in between.
    void formatFigureOfDoubles()
    {
        QFETCH(double, value);
        QFETCH(std::string, expected);
        QCOMPARE(FormatFigure(static_cast<Extended>(value), '.'), expected);
    }

    // Hexadecimal is introduced by $, 0x or a bare x in either case, with the sign in front of the
    // prefix.
    void parseIntegerReadsDecimalAndHexadecimal_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("expected");

        QTest::newRow("zero") << std::string("0") << 0;
        QTest::newRow("leading blanks") << std::string("  42") << 42;
        QTest::newRow("plus") << std::string("+7") << 7;
        QTest::newRow("smallest") << std::string("-2147483648") << std::numeric_limits<int>::min();
        QTest::newRow("largest") << std::string("2147483647") << std::numeric_limits<int>::max();
        // Leading zeros do not switch to octal, which would read these digits as 2352.
        QTest::newRow("leading zeros") << std::string("0004460") << 4460;
        QTest::newRow("hex with dollar") << std::string("$FF") << 255;
        QTest::newRow("hex with 0x") << std::string("0x10") << 16;
        QTest::newRow("hex with x") << std::string("x1F") << 31;
        QTest::newRow("hex with X, lower digits") << std::string("X1f") << 31;
        // Eight hexadecimal digits are taken as a 32-bit pattern, so all ones mean -1. Decimal
        // texts get no such wrap: 2147483648 is refused in the next table.
        QTest::newRow("hex word wraps") << std::string("0XFFFFFFFF") << -1;
        QTest::newRow("negative hex") << std::string("-$10") << -16;
    }

    void parseIntegerReadsDecimalAndHexadecimal()
    {
        QFETCH(std::string, text);
        QFETCH(int, expected);
        QCOMPARE(ParseInteger(text), expected);
    }

    // Covers the range limits, the characters that do not belong and the prefixes without digits.
    // The row far above the range has more digits than a 64-bit integer holds, so an overflow
    // while reading must not slip through as a valid number.
    void parseIntegerRefusesTheRest_data()
    {
        QTest::addColumn<std::string>("text");

        QTest::newRow("empty") << std::string();
        QTest::newRow("blank") << std::string(" ");
        QTest::newRow("above the range") << std::string("2147483648");
        QTest::newRow("below the range") << std::string("-2147483649");
        QTest::newRow("far above") << std::string("99999999999999999999999");
        QTest::newRow("trailing blank") << std::string("42 ");
        QTest::newRow("fraction") << std::string("1.5");
        QTest::newRow("exponent") << std::string("1E3");
        QTest::newRow("dollar alone") << std::string("$");
        QTest::newRow("0x alone") << std::string("0x");
        // 2^32 needs a ninth digit and is refused; dropping the high digit would silently give 0.
        QTest::newRow("nine hex digits") << std::string("$100000000");
        QTest::newRow("hex digit in decimal") << std::string("12a");
        QTest::newRow("two signs") << std::string("--1");
    }

    void parseIntegerRefusesTheRest()
    {
        QFETCH(std::string, text);
        QCOMPARE(Failing([&] { ParseInteger(text); }), "'" + text + "' is not a valid integer value");
    }

    // The failure column decides which half of the test applies: the converted value or the
    // message. The expected number plays no part in failing rows.
    void int32ThroughTextFailsInsteadOfWrapping_data()
    {
        QTest::addColumn<std::string>("text");
        QTest::addColumn<std::string>("failure");
        QTest::addColumn<int>("expected");

        QTest::newRow("largest") << std::string("2147483647") << std::string() << 2147483647;
        QTest::newRow("smallest") << std::string("-2147483648") << std::string() << std::numeric_limits<int>::min();
        QTest::newRow("minus zero") << std::string("-0") << std::string() << 0;
        QTest::newRow("2^31") << std::string("2147483648") << std::string("'2147483648' is not a valid integer value")
                              << 0;
        // The message shows 1E15, the form FormatFigure gives 10^15, and not the 1e15 that was
        // typed. The integer parser refuses the exponent form, just as it refuses 1E3 above.
        QTest::newRow("10^15") << std::string("1e15") << std::string("'1E15' is not a valid integer value") << 0;
    }

    void int32ThroughTextFailsInsteadOfWrapping()
    {
        QFETCH(std::string, text);
        QFETCH(std::string, failure);
        QFETCH(int, expected);
        const Extended value = ParseDecimal(text, '.');
        if (failure.empty()) {
            QCOMPARE(ToInt32ThroughText(value), expected);
        } else {
            QCOMPARE(Failing([&] { ToInt32ThroughText(value); }), failure);
        }
    }

    // The parse must agree with the C library's correctly rounded strtold wherever long double is x87,
    // for both extended types (the emulated one is converted back exactly through its bits).
    void parseAgreesWithStrtoldOnASeededSweep()
    {
#if (defined(__x86_64__) || defined(__i386__)) && __LDBL_MANT_DIG__ == 64
        // The fixed seed and the standard's exact definition of this generator give the same texts
        // on every run. The plain remainders keep it that way, since the library's distributions
        // may differ between implementations.
        std::mt19937_64 random(20261215);
        for (int i = 0; i < 40000; ++i) {
            std::string text;
            const int digits = 1 + static_cast<int>(random() % 30);
            for (int d = 0; d < digits; ++d) {
                text += static_cast<char>('0' + random() % 10);
            }
            // The position is below the current length, so the separator can come first or between
            // digits but not last; the table above covers a trailing one.
            if (random() % 2) {
                text.insert(random() % text.size(), ".");
            }
            // from below the smallest subnormal (with 1 to 30 digits) to below the largest value
            text += "e" + std::to_string(static_cast<int>(random() % 9860) - 4960);
            const Decomposed ours = Decompose(ParseDecimal(text, '.'));
            const long double reference = std::strtold(text.c_str(), nullptr);
            // The 64-bit mantissa fits a long double exactly, and a subnormal has zeros in the
            // bits that fall away, so this adds no rounding of its own.
            const long double back = std::ldexp(static_cast<long double>(ours.mantissa), ours.exponent);
            if (back != reference) {
                // Stops at the first disagreement and prints the text, which can then be added to
                // the table as a row.
                QFAIL(qPrintable(QString::fromStdString(text)));
            }
            QVERIFY(!std::isnan(static_cast<double>(back)));
        }
#else
        // strtold would round to another width here, and a difference would say nothing about the
        // parser.
        QSKIP("long double is not the x87 format here");
#endif
    }

    // Fifteen digits do not identify a double, for which seventeen may be needed, so the value
    // read back is held to a bound and not to equality.
    void formatRoundTripsToFifteenDigits()
    {
        std::mt19937_64 random(4010);
        for (int i = 0; i < 50000; ++i) {
            // Shifting by 11 leaves 53 bits, which a double holds exactly. The exponent runs from
            // -150 to 49, so neither end of the double range is touched.
            const double value =
                std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 200) - 150);
            const std::string text = FormatFigure(static_cast<Extended>(value), '.');
            const double back = ParseDouble(text, '.');
            // within half a unit of the 15th significant digit, plus the rounding of the text back to a double
            const double bound =
                std::fabs(value) * 5e-15 + (std::nextafter(std::fabs(back), HUGE_VAL) - std::fabs(back));
            QVERIFY2(std::fabs(back - value) <= bound, text.c_str());
        }
    }
};

// The tests need no application object, so none is created. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestNumberText)
#include "test_number_text.moc"
