// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recompute cycle on a recording FieldState: what the window shows after each kind of cycle.

#include "cycle/recompute_cycle.h"
#include "recording_fields.h"

#include <QtTest>

using namespace morvellan;
using morvellan::testing::RecordingFields;
using morvellan::testing::RecordingServices;

// Drives the recompute cycle through recorders in place of the window and its services, then
// compares the texts, colours, gauge values and calls they collected. A test changes a few fields,
// runs SpeedButton1Click directly or through fit(), and reads the outcome from the two members,
// which init() replaces before each run. Several tests run a first cycle on purpose, so that they
// can tell fields left alone from fields written again. The last two tests call StepGauge
// directly. The macro makes the parameter type usable as a table column.
Q_DECLARE_METATYPE(morvellan::Parameter)

class TestRecomputeCycle : public QObject {
    Q_OBJECT

    RecordingFields fields;
    // Records the warnings, pauses and dispatches, and supplies the decimal separator. Its
    // onDispatch hook lets a test act in the middle of a cycle, at the point where queued input
    // would be handled.
    RecordingServices services;

    // Plays a press of the fit button. The request has to be set before the cycle starts, because
    // the cycle itself reads and clears it.
    void fit()
    {
        fields.setVideoBackground(Colour::ButtonFace); // what the fit button does first
        fields.setFitRequest(kFitRequested);
        SpeedButton1Click(fields, services);
    }

private slots:
    // QtTest calls this before each test and each table row, so hooks, separators and recorded
    // calls do not leak from one into the next.
    void init()
    {
        fields = RecordingFields();
        services = RecordingServices();
    }

    void firstCycleShowsTheDefaults()
    {
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.result, std::string("4010"));
        // 4010 of 4460 is 89.9 percent, and the fraction is cut off instead of rounded to 90.
        QCOMPARE(fields.percentage, std::string("89%"));
        QCOMPARE(fields.gaugeMaximum, 4460);
        QCOMPARE(fields.gaugeProgress, 4010);
        QCOMPARE(fields.gaugeFore, Colour::Black);
        // 6000000 / 1024 is 5859.4, shown without its fraction.
        QCOMPARE(fields.tooltips[Tooltip::ComboBox3], std::string("5859 (Kbit/s)"));
        QCOMPARE(fields.tooltips[Tooltip::ComboBox7], std::string("0 (Kbit/s)"));
        QCOMPARE(fields.tooltips[Tooltip::ComboBox9], std::string("0 (Kbit/s)"));
        QCOMPARE(fields.tooltips[Tooltip::SpeedButton4], std::string("\"6000000\" bit/s = kopiruj do schranky"));
        QCOMPARE(fields.tooltips[Tooltip::SpeedButton5], std::string("\"5859\" Kbit/s = kopiruj do schranky"));
        QCOMPARE(fields.resultBackground, Colour::Silver);
        QCOMPARE(fields.resultTextColour, Colour::Red);
        QCOMPARE(fields.videoBackground, Colour::Window);
        QVERIFY(services.warnings.empty());
        QCOMPARE(services.dispatches, 1);
        QCOMPARE(services.pauses, std::vector<int>{50});
    }

    void busyMarkerIsShownBeforeTheFieldsAreRead()
    {
        // A failed QCOMPARE in here leaves the lambda but not the test. The cycle then carries on
        // without the new text, and the final comparison fails as well.
        services.onDispatch = [&] {
            QCOMPARE(fields.result, std::string("?"));
            QCOMPARE(fields.resultBackground, Colour::Red);
            QCOMPARE(fields.resultTextColour, Colour::White);
            fields.text(Parameter::ComboBox1) = "45"; // a key queued behind the click lands here
        };
        SpeedButton1Click(fields, services);
        // Half the film length gives half of 4010. Had the boxes been read before the dispatch,
        // the old total would appear here.
        QCOMPARE(fields.result, std::string("2005"));
    }

    void fitFromDefaultsFillsTheDiscExactly()
    {
        fit();
        QCOMPARE(fields.parameters[2], std::string("6700012"));
        QCOMPARE(fields.result, std::string("4460"));
        QCOMPARE(fields.percentage, std::string("100%"));
        QCOMPARE(fields.gaugeFore, Colour::Black); // exactly full still fits
        QCOMPARE(fields.shownPercent(), 100);
        QCOMPARE(fields.videoBackground, Colour::Window);
        QCOMPARE(fields.fitTag, 0);
        // One press of the fit button pauses twice, where an ordinary cycle pauses once.
        QCOMPARE(services.pauses, (std::vector<int>{50, 50}));
        // 6700012 / 1024 is 6542.98, so this also shows that the figure is cut and not rounded.
        QCOMPARE(fields.tooltips[Tooltip::SpeedButton5], std::string("\"6542\" Kbit/s = kopiruj do schranky"));
    }

    void fitAboveTheVideoLimitPaintsTheBoxRed()
    {
        fields.text(Parameter::ComboBox1) = "45";
        fit();
        QCOMPARE(fields.parameters[2], std::string("13629934"));
        // The fitted rate is above the limit of 9000000. It is still written and used for the
        // total; the colour is the only objection.
        QCOMPARE(fields.videoBackground, Colour::Red);
        QCOMPARE(fields.result, std::string("4460"));
    }

    // The bonus of 5000 alone exceeds the 4460 available, so no video rate can make the total fit.
    void fitThatCannotSucceedStopsAtOnce()
    {
        fields.bonus = "5000";
        SpeedButton1Click(fields, services);
        const auto percentageBefore = fields.percentage;
        const auto tooltipsBefore = fields.tooltips;
        // Drops the calls recorded by the first cycle, so the empty lists checked below speak for
        // the fit alone.
        services = RecordingServices();
        fit();
        // The busy marker and its colours stay on display, since the cycle ends before the step
        // that would replace them. That also leaves the video box in the colour fit() gave it.
        QCOMPARE(fields.result, std::string("?"));
        QCOMPARE(fields.resultBackground, Colour::Red);
        QCOMPARE(fields.resultTextColour, Colour::White);
        QCOMPARE(fields.parameters[2], std::string("0"));
        QCOMPARE(fields.videoBackground, Colour::ButtonFace);
        QCOMPARE(fields.fitTag, 0);
        QCOMPARE(fields.percentage, percentageBefore);
        QCOMPARE(fields.tooltips, tooltipsBefore);
        QVERIFY(services.warnings.empty());
        QVERIFY(services.pauses.empty());
    }

    // No rate can be worked out for a film of length zero. Unlike the fit that cannot succeed,
    // this one warns and takes the busy colours back, though the question mark stays.
    void fitWithoutFilmLengthWarnsAndLeavesZero()
    {
        fields.text(Parameter::ComboBox1) = "0";
        fit();
        QCOMPARE(services.warnings, std::vector<std::string>{kInputWarning});
        QCOMPARE(fields.parameters[2], std::string("0"));
        QCOMPARE(fields.videoBackground, Colour::Window);
        QCOMPARE(fields.result, std::string("?"));
        QCOMPARE(fields.resultBackground, Colour::Silver);
        QCOMPARE(fields.resultTextColour, Colour::Red);
        QCOMPARE(fields.fitTag, 0);
    }

    void fitThatFailsEarlyIsNotLeftForTheNextCycle()
    {
        fields.text(Parameter::ComboBox6) = "";
        // The request must be cleared on this path too, or the ordinary click below would carry
        // out the fit and overwrite the 6000000.
        fit(); // fails in the parse, before the fit request is consumed
        QCOMPARE(services.warnings, std::vector<std::string>{kInputWarning});
        QCOMPARE(fields.fitTag, 0);
        fields.text(Parameter::ComboBox6) = "0";
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.parameters[2], std::string("6000000"));
        QCOMPARE(fields.result, std::string("4010"));
    }

    // Three different rates, so that a tooltip taking its figure from the wrong box is noticed.
    void eachVideoTooltipShowsItsOwnBox()
    {
        fields.text(Parameter::ComboBox7) = "4096000"; // 4000 Kbit/s
        fields.text(Parameter::ComboBox9) = "2048000"; // 2000 Kbit/s
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.tooltips[Tooltip::ComboBox3], std::string("5859 (Kbit/s)"));
        QCOMPARE(fields.tooltips[Tooltip::ComboBox7], std::string("4000 (Kbit/s)"));
        QCOMPARE(fields.tooltips[Tooltip::ComboBox9], std::string("2000 (Kbit/s)"));
    }

    // The bonus is the exception among the inputs: empty counts as zero and is written back, while
    // an empty parameter box ends the cycle in a warning.
    void emptyBonusIsFilledWithZero()
    {
        fields.bonus = "";
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.bonus, std::string("0"));
        QCOMPARE(fields.result, std::string("4010"));
        QVERIFY(services.warnings.empty());
    }

    // The pie stops at 100 while the text goes on to the true share: 4010 / 650 is 616.9 percent,
    // cut to 616.
    void totalAboveCapacityShowsAFullRedPie()
    {
        fields.medium = "650";
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.result, std::string("4010"));
        QCOMPARE(fields.gaugeFore, Colour::Red);
        QCOMPARE(fields.shownPercent(), 100);
        QCOMPARE(fields.percentage, std::string("616%"));
    }

    // The first cycle leaves 89% behind. Finding it unchanged after the second shows that the
    // failure came before the percentage was written, but after the result and the gauge maximum.
    void mediumZeroShowsTheResultThenWarns()
    {
        SpeedButton1Click(fields, services);
        fields.medium = "0";
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.result, std::string("4010"));
        QCOMPARE(services.warnings, std::vector<std::string>{kInputWarning});
        QCOMPARE(fields.percentage, std::string("89%"));
        QCOMPARE(fields.gaugeMaximum, 0);
        QCOMPARE(fields.tooltips[Tooltip::SpeedButton4], std::string("4010 kopiruj do schranky"));
        // This is the total times 1024, 4010 * 1024 = 4106240. Both button tooltips keep these
        // interim texts because the cycle ends before the quoted ones are written.
        QCOMPARE(fields.tooltips[Tooltip::SpeedButton5], std::string("4106240 kopiruj do schranky"));
        QCOMPARE(fields.tooltips[Tooltip::ComboBox3], std::string("5859 (Kbit/s)"));
        QCOMPARE(fields.resultBackground, Colour::Silver);
    }

    // Twice 2147483647 does not fit in 32 bits and would wrap to -2. In contrast to a medium of
    // zero, which does reach the gauge, maximum and progress must keep the values of the first
    // cycle.
    void wrappedCapacityLeavesTheGaugeAlone()
    {
        SpeedButton1Click(fields, services);
        fields.medium = "2147483647";
        fields.discs = 2;
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.result, std::string("4010"));
        QCOMPARE(services.warnings, std::vector<std::string>{kInputWarning});
        QCOMPARE(fields.gaugeMaximum, 4460);
        QCOMPARE(fields.gaugeProgress, 4010);
        QCOMPARE(fields.percentage, std::string("89%"));
    }

    // The background column separates the video box, which turns red when its own text cannot be
    // read, from the other boxes, whose errors leave it in the window colour.
    void aTextThatDoesNotParseEndsInOneWarning_data()
    {
        QTest::addColumn<Parameter>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Colour>("videoBackground");

        QTest::newRow("film length letters") << Parameter::ComboBox1 << QStringLiteral("abc") << Colour::Window;
        QTest::newRow("menu 2 audio empty") << Parameter::ComboBox10 << QString() << Colour::Window;
        QTest::newRow("menu 1 length empty") << Parameter::ComboBox6 << QString() << Colour::Window;
        QTest::newRow("video empty") << Parameter::ComboBox3 << QString() << Colour::Red;
        QTest::newRow("video letters") << Parameter::ComboBox3 << QStringLiteral("x") << Colour::Red;
        // 10^400 is a well-formed number but too large for a double, so it must take the same path
        // as letters.
        QTest::newRow("video beyond double")
            << Parameter::ComboBox3 << QStringLiteral("1") + QString(400, QLatin1Char('0')) << Colour::Red;
    }

    void aTextThatDoesNotParseEndsInOneWarning()
    {
        QFETCH(Parameter, box);
        QFETCH(QString, text);
        QFETCH(Colour, videoBackground);
        fields.text(box) = text.toStdString();
        SpeedButton1Click(fields, services); // nothing may escape it
        QCOMPARE(services.warnings, std::vector<std::string>{kInputWarning});
        QCOMPARE(fields.result, std::string("?"));
        QCOMPARE(fields.resultBackground, Colour::Silver);
        QCOMPARE(fields.resultTextColour, Colour::Red);
        QCOMPARE(fields.videoBackground, videoBackground);
    }

    void videoLimitColour_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<Colour>("background");

        // The limit itself is still allowed; red begins one above it.
        QTest::newRow("9000000 in the window colour") << QStringLiteral("9000000") << Colour::Window;
        QTest::newRow("9000001 red") << QStringLiteral("9000001") << Colour::Red;
        QTest::newRow("empty red, no failure") << QString() << Colour::Red;
        QTest::newRow("letters red, no failure") << QStringLiteral("6e6x") << Colour::Red;
    }

    void videoLimitColour()
    {
        QFETCH(QString, video);
        QFETCH(Colour, background);
        fields.text(Parameter::ComboBox3) = video.toStdString();
        // The handler gets no services, so it has no way to warn. It must deal with an unreadable
        // text by colour alone, because an exception leaving it would fail the row.
        ComboBox3Change(fields, '.');
        QCOMPARE(fields.videoBackground, background);
    }

    void decimalCommaIsUsedForTextsAndFigures()
    {
        services.separator = ',';
        fields.text(Parameter::ComboBox1) = "90,5";
        SpeedButton1Click(fields, services);
        QVERIFY(services.warnings.empty());
        // A length of 45 gives 2005, so 90.5 gives 2005 / 45 * 90.5 = 4032.3. With a point as
        // separator the text 90,5 would not parse at all.
        QCOMPARE(fields.result, std::string("4032"));
    }

    // The inner cycle runs to its end while the outer one is still at its dispatch. The outer one
    // then reads the changed medium and writes the same figures again: 4010 of 8120 is 49 percent.
    void nestedCycleFromQueuedInputLeavesConsistentFields()
    {
        services.onDispatch = [&] {
            fields.medium = "8120";
            SpeedButton1Click(fields, services); // a queued media change runs its own cycle inside
        };
        SpeedButton1Click(fields, services);
        QCOMPARE(fields.result, std::string("4010"));
        QCOMPARE(fields.percentage, std::string("49%"));
        QCOMPARE(fields.gaugeMaximum, 8120);
        QCOMPARE(fields.resultBackground, Colour::Silver);
        // One pause for each of the two cycles, so the hook fired once and neither cycle was cut
        // short.
        QCOMPARE(services.pauses.size(), std::size_t(2));
    }

    // The rows cover gauges with fewer steps than percentages, totals past the maximum, a maximum
    // of zero and, with 99991, percentages that do not change at even intervals.
    void gaugeLooksLikeTheFullProgressLoop_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("maximum");

        QTest::newRow("defaults") << 4010 << 4460;
        QTest::newRow("small maximum") << 3 << 7;
        QTest::newRow("over the maximum") << 4010 << 650;
        QTest::newRow("zero maximum") << 4010 << 0;
        QTest::newRow("zero total") << 0 << 650;
        // The plain loop does not run at all for a negative total, so StepGauge must leave the pie
        // where it was.
        QTest::newRow("negative total") << -5 << 650;
        QTest::newRow("maximum below 100") << 57 << 57;
        QTest::newRow("prime maximum") << 100000 << 99991;
    }

    // StepGauge may skip assignments but not a visible change. The reference assigns each value
    // from 0 to the total, and both recorders must have shown the same percentages in the same
    // order and ended on the same progress.
    void gaugeLooksLikeTheFullProgressLoop()
    {
        QFETCH(int, total);
        QFETCH(int, maximum);
        RecordingFields naive;
        RecordingFields stepped;
        for (RecordingFields* f : {&naive, &stepped}) {
            f->setGaugeMaximum(50); // a previous cycle left the pie at 30 %
            f->setGaugeProgress(15);
            // Clearing before the new maximum is set keeps any repaint that the maximum itself
            // causes in the comparison.
            f->shownPercentages.clear();
            f->setGaugeMaximum(maximum);
        }
        for (int progress = 0; progress <= total; ++progress) {
            naive.setGaugeProgress(progress);
        }
        int assignments = 0;
        StepGauge(total, maximum, [&](std::int32_t progress) {
            ++assignments;
            stepped.setGaugeProgress(progress);
        });
        QCOMPARE(stepped.shownPercentages, naive.shownPercentages);
        QCOMPARE(stepped.gaugeProgress, naive.gaugeProgress);
        // There are 101 percentages from 0 to 100, which leaves one assignment to spare for
        // landing on the exact total.
        QVERIFY(assignments <= 102);
    }

    // The plain loop would need two billion rounds here, so the outcome is checked directly. A
    // hundred times this progress also exceeds 32 bits, which a percentage worked out in that
    // width would not survive.
    void gaugeOfAHugeTotalTakesAHundredSteps()
    {
        RecordingFields f;
        f.setGaugeMaximum(2000000000);
        int assignments = 0;
        StepGauge(1999999999, 2000000000, [&](std::int32_t progress) {
            ++assignments;
            f.setGaugeProgress(progress);
        });
        // The final progress has to be the exact total, although the last change of percentage
        // comes long before it.
        QCOMPARE(f.gaugeProgress, 1999999999);
        QCOMPARE(f.shownPercentages.size(), std::size_t(100)); // 0 .. 99, each painted once
        QVERIFY(assignments <= 102);
    }
};

// The recorders stand in for the window, so the tests run without an application object.
QTEST_APPLESS_MAIN(TestRecomputeCycle)
#include "test_recompute_cycle.moc"
