// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The size arithmetic, run against both the x87 and the emulated extended type.

#include "arithmetic/number_text.h"
#include "arithmetic/size_arithmetic.h"
#include "default_inputs.h"

#include <QtTest>

using namespace morvellan;

namespace {

// Compares on printed text: the separator is fixed to '.', so no locale can change the expected
// strings. An infinity prints as INF, and a minus zero prints as plain 0, so a test that cares
// about the sign must look at it separately.
QString Text(const Extended& value)
{
    return QString::fromStdString(FormatFigure(value, '.'));
}

// Turns an expected failure into its message, so that one QCOMPARE checks both that the action
// failed and what it said. An action that succeeds gives the marker text, which matches no
// expected message. Only Failure is caught; another kind of exception goes on to the caller.
QString Failing(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Failure& failure) {
        return QString::fromStdString(failure.what());
    }
    return QStringLiteral("(no failure)");
}

} // namespace

// Qt Test runs each private slot in turn; a slot whose name ends in _data only fills the table for
// the slot of the same name without it, which then runs once per row. QFETCH finds a column by its
// name and type, so both must match addColumn exactly. The object holds no state: each test builds
// its own SizeInputs, so rows and tests don't depend on their order.
class TestSizeArithmetic : public QObject {
    Q_OBJECT

private slots:
    void defaultsGive4010MegabytesAt89Percent()
    {
        const SizeInputs in = testing::DefaultInputs();
        QCOMPARE(TotalMegabytes(in), 4010);
        QCOMPARE(Capacity(in.M, in.D), 4460);
        // 4010 / 4460 is 0.899..., so 89.9 percent loses its fraction rather than rounding to 90.
        // The next line cuts 6000000 / 1024 = 5859.375 in the same way.
        QCOMPARE(Text(FillPercent(4010, 4460)), QStringLiteral("89"));
        QCOMPARE(Text(KbitPerSecond(6000000)), QStringLiteral("5859"));
    }

    // Fits a bitrate, then feeds it back into the total. The fixed part is 147.65625 MB cut to
    // 147, which leaves 4313 MB of room: 36,180,066,304 bits over 5400 s is 6,700,012.28 bit/s,
    // truncated.
    void fitFromDefaultsFillsTheDiscExactly()
    {
        SizeInputs in = testing::DefaultInputs();
        QCOMPARE(FixedPart(in), 147);
        const auto fitted = FitVideoBitrate(in, 4460);
        QVERIFY(fitted.has_value());
        QCOMPARE(Text(*fitted), QStringLiteral("6700012"));
        // V is a double while the fit is an Extended, so the figure goes through its decimal text.
        // The film then takes 4312.9998 MB, a little under its room because the bitrate was
        // truncated; the 0.65625 MB dropped from the fixed part makes up for it, and the total of
        // 4460.656 is still cut to 4460.
        in.V = ParseDouble(FormatFigure(*fitted, '.'), '.');
        QCOMPARE(TotalMegabytes(in), 4460);
        QCOMPARE(Text(FillPercent(4460, 4460)), QStringLiteral("100"));
        QCOMPARE(Text(KbitPerSecond(*fitted)), QStringLiteral("6542"));
    }

    // The film length is in minutes and the menu lengths are in seconds, so 1 and 60 must give the
    // same size at the same bitrate. Each menu is tried alone, which catches a wrong factor in
    // either one.
    void menuSecondsWeighLikeFilmMinutes()
    {
        SizeInputs film;
        film.L = 1;
        film.V = 6000000;
        SizeInputs menu;
        menu.S1 = 60;
        menu.MV1 = 6000000;
        SizeInputs menu2;
        menu2.S2 = 60;
        menu2.MV2 = 6000000;
        QCOMPARE(TotalMegabytes(menu), TotalMegabytes(film));
        QCOMPARE(TotalMegabytes(menu2), TotalMegabytes(film));
        QCOMPARE(TotalMegabytes(film), 42); // 360,000,000 bits = 42.9 MB
    }

    // Each row changes only what its name says against a 90-minute film; the video and first audio
    // bitrates stay at their defaults.
    void totalAddsEveryTrackAndTheBonus_data()
    {
        QTest::addColumn<double>("L");
        QTest::addColumn<double>("A2");
        QTest::addColumn<double>("S1");
        QTest::addColumn<double>("MA1");
        QTest::addColumn<double>("S2");
        QTest::addColumn<double>("MA2");
        QTest::addColumn<int>("bonus");
        QTest::addColumn<int>("expected");

        // 90 min of 224 kbit/s is 147.65625 MB; the video part 3862.3809814453125
        QTest::newRow("second audio track") << 90.0 << 224.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0 << 4157;
        // A bitrate counts only through its length: 448 kbit/s over 0 s adds nothing.
        QTest::newRow("menu audio, 0 s of menu") << 90.0 << 0.0 << 0.0 << 448.0 << 0.0 << 0.0 << 0 << 4010;
        QTest::newRow("bonus") << 90.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 700 << 4710;
        // The bonus is a signed number of whole megabytes and may take away from the total.
        QTest::newRow("negative bonus") << 90.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << -10 << 4000;
        // 120 s x 448 = 6.5625 MB and 60 s x 192 = 1.40625 MB: 4018.0059814453125 in all; menu 2 at
        // menu 1's rate would add 3.28125 MB instead and make it 4019
        QTest::newRow("each menu's audio at its own rate")
            << 90.0 << 0.0 << 120.0 << 448.0 << 60.0 << 192.0 << 0 << 4018;
        // -3862.3809814453125 - 147.65625 = -4010.0372314453125, truncated toward zero
        QTest::newRow("negative film length") << -90.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0 << -4010;
    }

    void totalAddsEveryTrackAndTheBonus()
    {
        QFETCH(double, L);
        QFETCH(double, A2);
        QFETCH(double, S1);
        QFETCH(double, MA1);
        QFETCH(double, S2);
        QFETCH(double, MA2);
        QFETCH(int, bonus);
        QFETCH(int, expected);
        SizeInputs in = testing::DefaultInputs();
        in.L = L;
        in.A2 = A2;
        in.S1 = S1;
        in.MA1 = MA1;
        in.S2 = S2;
        in.MA2 = MA2;
        in.B = bonus;
        QCOMPARE(TotalMegabytes(in), expected);
    }

    // The sum is made in a type wider than 32 bits and checked on conversion, unlike Capacity,
    // which wraps. The message therefore carries the true figure: 2147483647 + 4010 = 2147487657.
    void totalBeyond32BitsFails_data()
    {
        QTest::addColumn<double>("V");
        QTest::addColumn<int>("bonus");
        QTest::addColumn<QString>("failure");

        QTest::newRow("bonus pushes past 2^31")
            << 6000000.0 << 2147483647 << QStringLiteral("'2147487657' is not a valid integer value");
        // The video alone is 6437301635742187.5 MB, which would print as 6.43730163574219E15. The
        // audio's 147.65625 MB raises the last digits to 234, so the text also shows that the
        // audio was added. In the next row the audio is far too small to reach the printed digits,
        // and 219 stays.
        QTest::newRow("video of 10^15 MB")
            << 1e19 << 0 << QStringLiteral("'6.43730163574234E15' is not a valid integer value");
        QTest::newRow("huge video, exponent text")
            << 1e300 << 0 << QStringLiteral("'6.43730163574219E296' is not a valid integer value");
    }

    void totalBeyond32BitsFails()
    {
        QFETCH(double, V);
        QFETCH(int, bonus);
        QFETCH(QString, failure);
        SizeInputs in = testing::DefaultInputs();
        in.V = V;
        in.B = bonus;
        QCOMPARE(Failing([&] { TotalMegabytes(in); }), failure);
    }

    // The order of the operations shows in the result. 689 / 650 is 1.06 in decimal but has no
    // exact binary form; the quotient lands just below it, and times 100 it truncates to 105.
    // Multiplying first would give 68900 / 650 = 106 exactly. 767 / 650 = 1.18 behaves the same
    // way.
    void fillPercentTakesTheQuotientFirst_data()
    {
        QTest::addColumn<int>("T");
        QTest::addColumn<int>("C");
        QTest::addColumn<QString>("expected");

        QTest::newRow("689 of 650 truncates to 105") << 689 << 650 << QStringLiteral("105");
        QTest::newRow("767 of 650 gives 117, not 118") << 767 << 650 << QStringLiteral("117");
        QTest::newRow("4010 of 8120") << 4010 << 8120 << QStringLiteral("49");
        QTest::newRow("full") << 4460 << 4460 << QStringLiteral("100");
        QTest::newRow("empty") << 0 << 650 << QStringLiteral("0");
        QTest::newRow("negative total truncates toward zero") << -5 << 650 << QStringLiteral("0");
        QTest::newRow("far over") << -700 << 650 << QStringLiteral("-107");
        QTest::newRow("negative capacity") << 4010 << -2 << QStringLiteral("-200500");
    }

    void fillPercentTakesTheQuotientFirst()
    {
        QFETCH(int, T);
        QFETCH(int, C);
        QFETCH(QString, expected);
        QCOMPARE(Text(FillPercent(T, C)), expected);
    }

    // A capacity of 0 is reachable, from no discs or from a wrapped product. The two messages
    // differ as the x87 tells the cases apart: a nonzero number over zero, and zero over zero.
    void fillPercentOfNoCapacityFails_data()
    {
        QTest::addColumn<int>("T");
        QTest::addColumn<QString>("failure");

        QTest::newRow("division by zero") << 4010 << QString::fromLatin1(kDivisionByZero);
        QTest::newRow("0/0") << 0 << QString::fromLatin1(kInvalidOperation);
    }

    void fillPercentOfNoCapacityFails()
    {
        QFETCH(int, T);
        QFETCH(QString, failure);
        QCOMPARE(Failing([&] { FillPercent(T, 0); }), failure);
    }

    void capacityWrapsLikeA32BitProduct_data()
    {
        QTest::addColumn<int>("M");
        QTest::addColumn<int>("D");
        QTest::addColumn<int>("expected");

        QTest::newRow("one DVD") << 4460 << 1 << 4460;
        QTest::newRow("nine dual-layer") << 8120 << 9 << 73080;
        // 4294967294 less 2^32 is -2, the negative capacity that a fill percent row divides by. In
        // the next row the product is exactly 2^32, which leaves 0.
        QTest::newRow("2147483647 on 2 discs") << 2147483647 << 2 << -2;
        QTest::newRow("2^16 squared") << 65536 << 65536 << 0;
        QTest::newRow("no discs") << 650 << 0 << 0;
        QTest::newRow("negative medium") << -650 << 2 << -1300;
    }

    void capacityWrapsLikeA32BitProduct()
    {
        QFETCH(int, M);
        QFETCH(int, D);
        QFETCH(int, expected);
        QCOMPARE(Capacity(M, D), expected);
    }

    // No value comes back only when the fixed part exceeds the capacity: 147 + 700 = 847 against
    // 650. An exactly full disc is still a fit, with a bitrate of 0.
    void fitIsImpossibleWhenTheRestAloneIsTooBig()
    {
        SizeInputs in = testing::DefaultInputs();
        in.B = 700;
        QVERIFY(!FitVideoBitrate(in, 650).has_value());
        in.B = 503; // fixed part 650: exactly full, room 0
        QCOMPARE(Text(*FitVideoBitrate(in, 650)), QStringLiteral("0"));
    }

    void fitCountsEachMenusVideoAtItsOwnRate()
    {
        // Menu 1: 60 s at 1,000,000 bit/s, menu 2: 30 s at 5,000,000 bit/s. The fixed part is
        // (60,000,000 + 150,000,000) bits / 8,388,608 = 25.0339508... MB of menu video plus the film's
        // 5400 s x 224 kbit/s / 8192 = 147.65625 MB of audio: 172.69... MB, 172 whole. The room on a
        // 4460 MB disc is 4288 MB = 35,970,351,104 bits, over 5400 s: 6,661,176.13 bit/s, truncated.
        // Menu 2 counted at menu 1's rate would leave 158 MB fixed and fit 6,682,924 bit/s.
        SizeInputs in = testing::DefaultInputs();
        in.S1 = 60;
        in.MV1 = 1000000;
        in.S2 = 30;
        in.MV2 = 5000000;
        // The parts are summed before the fraction is dropped. Cut one by one, 7.15, 17.88 and
        // 147.66 MB would give only 171.
        QCOMPARE(FixedPart(in), 172);
        const auto fitted = FitVideoBitrate(in, 4460);
        QVERIFY(fitted.has_value());
        QCOMPARE(Text(*fitted), QStringLiteral("6661176"));
    }

    // The room is divided by the film's seconds, so a length of 0 must fail and not return a
    // bitrate. With a capacity of 0 the room is 0 as well, which doesn't count as impossible, so
    // the division is still reached and is 0/0.
    void fitWithoutFilmLengthFails_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QString>("failure");

        QTest::newRow("room left: division by zero") << 4460 << QString::fromLatin1(kDivisionByZero);
        QTest::newRow("no room: 0/0") << 0 << QString::fromLatin1(kInvalidOperation);
    }

    void fitWithoutFilmLengthFails()
    {
        QFETCH(int, capacity);
        QFETCH(QString, failure);
        SizeInputs in = testing::DefaultInputs();
        in.L = 0;
        in.A1 = 0;
        QCOMPARE(TotalMegabytes(in), 0); // the film length is only a factor here
        QCOMPARE(Failing([&] { FitVideoBitrate(in, capacity); }), failure);
    }

    // 2147483647 - (-1) is 2^31, which wraps to -2147483648 MB; times 8388608 bits over 5400 s
    // that is the negative bitrate expected. It also shows that whether a fit is possible can't be
    // judged by the sign of the wrapped room, or this call would return nothing.
    void fitUsesTheWrappedRoom()
    {
        // capacity 2147483647 and a negative fixed part: the room wraps around to a negative number
        SizeInputs in = testing::DefaultInputs();
        // The 147.65625 MB of audio is cut to 147 before the bonus is added. Added first, the sum
        // would be -0.34375 and truncate to 0, and the room would not wrap.
        in.B = -148; // fixed part -1
        QCOMPARE(FixedPart(in), -1);
        QCOMPARE(Text(*FitVideoBitrate(in, 2147483647)), QStringLiteral("-3335999723978"));
    }

    void overVideoLimitComparesTheIntegerPart_data()
    {
        // The bitrates are text because a double can't hold 10^400; the extended type can, and
        // 1e99999 is too large even for that and becomes infinite.
        QTest::addColumn<QString>("bitrate");
        QTest::addColumn<bool>("over");

        QTest::newRow("9000000 is within") << QStringLiteral("9000000") << false;
        // The fraction is dropped before the comparison, so the limit is first passed at 9000001.
        QTest::newRow("9000000.9 is within") << QStringLiteral("9000000.9") << false;
        QTest::newRow("9000001 is over") << QStringLiteral("9000001") << true;
        QTest::newRow("1 and 400 zeros") << QStringLiteral("1") + QString(400, QLatin1Char('0')) << true;
        QTest::newRow("infinite") << QStringLiteral("1e99999") << true;
        QTest::newRow("negative") << QStringLiteral("-9000001") << false;
    }

    void overVideoLimitComparesTheIntegerPart()
    {
        QFETCH(QString, bitrate);
        QFETCH(bool, over);
        QCOMPARE(OverVideoLimit(ParseDecimal(bitrate.toStdString(), '.')), over);
    }

    void kbitPerSecondTruncates_data()
    {
        QTest::addColumn<QString>("bitrate");
        QTest::addColumn<QString>("expected");

        QTest::newRow("default video") << QStringLiteral("6000000") << QStringLiteral("5859");
        QTest::newRow("fitted video") << QStringLiteral("6700012") << QStringLiteral("6542");
        QTest::newRow("just below 1") << QStringLiteral("1023.9999") << QStringLiteral("0");
        // -2047 / 1024 is -1.999..., cut to -1; rounding down would give -2.
        QTest::newRow("negative toward zero") << QStringLiteral("-2047") << QStringLiteral("-1");
        // The division and the truncation must both stay in the extended type: a detour through a
        // double or an integer would lose this value.
        QTest::newRow("at extended precision")
            << QStringLiteral("1") + QString(400, QLatin1Char('0')) << QStringLiteral("9.765625E396");
        QTest::newRow("infinite") << QStringLiteral("1e99999") << QStringLiteral("INF");
    }

    void kbitPerSecondTruncates()
    {
        QFETCH(QString, bitrate);
        QFETCH(QString, expected);
        QCOMPARE(Text(KbitPerSecond(ParseDecimal(bitrate.toStdString(), '.'))), expected);
    }

    void operationsUnderflowGradually_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<char>("operation");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("negative");

        // what the x87 gives, printed to 15 digits by glibc; below 2^-16382 a result keeps only the bits
        // above 2^-16445 (q, the smallest subnormal), rounded once, ties to even
        const QString q = QStringLiteral("3.6451995318824746025e-4951");
        QTest::newRow("product of two normals is subnormal") << "1e-2470" << '*' << "1e-2470"
                                                             << "9.99999999996053E-4941" << false;
        // The exact product is about 2.74q, which rounds to 3q.
        QTest::newRow("negative product of 3 bits") << "1e-2470" << '*' << "-1e-2480"
                                                    << "-1.09355985956474E-4950" << true;
        QTest::newRow("product below q/2 is minus zero") << "1e-2470" << '*' << "-1e-2490"
                                                         << "0" << true;
        QTest::newRow("half a subnormal") << "3.3e-4932" << '*' << "0.5"
                                          << "1.65E-4932" << false;
        QTest::newRow("q/2 ties to even zero") << q << '*' << "0.5"
                                               << "0" << false;
        QTest::newRow("3q/4 rounds up to q") << q << '*' << "0.75"
                                             << "3.64519953188247E-4951" << false;
        // 1.5q lies midway between q and 2q, and the even multiple wins. In the next row 2.5q lies
        // between 2q and 3q and comes down to the same 2q, so rounding halves upward would fail
        // there.
        QTest::newRow("3q/2 ties to even 2q") << q << '*' << "1.5"
                                              << "7.29039906376495E-4951" << false;
        QTest::newRow("5q/2 ties to even 2q") << q << '*' << "2.5"
                                              << "7.29039906376495E-4951" << false;
        QTest::newRow("subnormal times 3 is normal again") << "-3.3e-4932" << '*' << "3"
                                                           << "-9.9E-4932" << true;
        QTest::newRow("subnormal quotient") << "1e-4940" << '/' << "3"
                                            << "3.33333333332018E-4941" << false;
        QTest::newRow("normal over 1e10") << "3.3e-4932" << '/' << "1e10"
                                          << "3.30000000012549E-4942" << false;
        QTest::newRow("smallest normal halved") << "3.3621031431120935063e-4932" << '/' << "2"
                                                << "1.68105157155605E-4932" << false;
        QTest::newRow("quotient below q/2") << "7" << '/' << "1e4935"
                                            << "0" << false;
        // Both operands are whole multiples of q, so their difference is exact and nothing is lost
        // below the normal range.
        QTest::newRow("difference of two normals is subnormal") << "3.4e-4932" << '+' << "-3.3e-4932"
                                                                << "1E-4933" << false;
    }

    void operationsUnderflowGradually()
    {
        QFETCH(QString, a);
        QFETCH(char, operation);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        QFETCH(bool, negative);
        const Extended x = ParseDecimal(a.toStdString(), '.');
        const Extended y = ParseDecimal(b.toStdString(), '.');
        // Subtraction has no operation of its own here: a row with '+' and a negative b stands for
        // it.
        const Extended result = operation == '*' ? Multiply(x, y) : operation == '/' ? Divide(x, y) : Add(x, y);
        QCOMPARE(Text(result), expected);
        // The sign is checked apart from the text because a product that underflows to minus zero
        // prints as 0, the same as plus zero.
        QCOMPARE(Decompose(result).negative, negative);
    }
};

// Runs the tests without creating an application object, as the arithmetic needs no event loop or
// window.
QTEST_APPLESS_MAIN(TestSizeArithmetic)
#include "test_size_arithmetic.moc"
