// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A long seeded run of random keys, clicks and focus changes on the real window. After every step
// the window must still make sense: the result a whole number or "?", the number boxes holding only
// what their filters let through, and, after a recompute, figures that match the fields on screen.

#include "arithmetic/number_text.h"
#include "arithmetic/size_arithmetic.h"
#include "cycle/recompute_cycle.h"
#include "gui_harness.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/speed_button.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <random>

using namespace morvellan;

// Drives one open window through a chain of random user actions and checks its state after each of
// them. The test slot loops: act() draws an action through pick() and sends it, mostly to whatever
// widget has the focus; the slot then checks the texts, and expectedFigures() works out the
// figures again from the boxes. Nothing is reset between steps, so each outcome depends on the
// steps before it. The generator is seeded with a constant, so the same draws come in every run,
// and the step number and action in a failure message say where to look.
class TestSoak : public morvellan::testing::WindowTest {
    Q_OBJECT

    std::mt19937_64 random{4010};

    // Gives 0 to n - 1; n must not be 0. Each call advances the one shared generator, so an added,
    // removed or reordered draw changes every later step of the run.
    std::uint64_t pick(std::uint64_t n) { return random() % n; }

    // The targets of the random clicks, chosen by index: changing the order or the length changes
    // the run as well.
    QList<QWidget*> fields() const
    {
        return {window->ComboBox1,  window->ComboBox3, window->ComboBox2, window->ComboBox4,  window->ComboBox5,
                window->ComboBox6,  window->ComboBox7, window->ComboBox8, window->ComboBox11, window->ComboBox9,
                window->ComboBox10, window->Bonus,     window->Edit5,     window->PocetDVD,   window->ComboBox12};
    }

    // One random user action; returns what it was, for the failure message.
    QString act()
    {
        // Without a focused widget the keys go to the window itself, so a step still sends
        // something.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        // One draw decides the kind of action, and the bounds below are cumulative: 40 in 100 type
        // a character, the next 10 (40 to 49) press Backspace, and so on to the last 10 (90 to
        // 99), which click into a field.
        const auto roll = pick(100);
        if (roll < 40) {
            // The digits stand here four times, 40 of the 52 characters, so roughly three keys in
            // four are ones a number box can take and the rest try its filter.
            static const QString typed = QStringLiteral("0123456789012345678901234567890123456789abcxyzQ+-., ");
            const QChar c = typed[qsizetype(pick(quint64(typed.size())))];
            QTest::keyClick(target, c.toLatin1());
            return QStringLiteral("type '%1'").arg(c);
        }
        if (roll < 50) {
            QTest::keyClick(target, Qt::Key_Backspace);
            return QStringLiteral("Backspace");
        }
        if (roll < 58) {
            QTest::keyClick(target, Qt::Key_Return);
            return QStringLiteral("Enter");
        }
        if (roll < 66) {
            const bool back = pick(3) == 0;
            QTest::keyClick(target, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            return back ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab");
        }
        if (roll < 74) {
            static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_Left,  Qt::Key_Right,
                                           Qt::Key_Home, Qt::Key_End,  Qt::Key_Delete};
            // The argument of pick() must match the length of the table above it, here and in the
            // branches below.
            const Qt::Key key = keys[pick(7)];
            QTest::keyClick(target, key);
            // The message carries the key's Qt number, since these keys have no printable
            // character: Up reads "key 16777235".
            return QStringLiteral("key %1").arg(key);
        }
        if (roll < 79) {
            static const Qt::Key keys[] = {Qt::Key_V, Qt::Key_F, Qt::Key_B, Qt::Key_K};
            const Qt::Key key = keys[pick(4)];
            QTest::keyClick(target, key, Qt::AltModifier);
            // Qt's codes for the letter keys are their capital letters, so the key converts
            // straight to a readable "Alt+V".
            return QStringLiteral("Alt+%1").arg(QChar(key));
        }
        if (roll < 82) {
            static const Qt::Key keys[] = {Qt::Key_V, Qt::Key_C, Qt::Key_X, Qt::Key_A};
            const Qt::Key key = keys[pick(4)];
            QTest::keyClick(target, key, Qt::ControlModifier);
            return QStringLiteral("Ctrl+%1").arg(QChar(key));
        }
        if (roll < 90) {
            SpeedButton* buttons[] = {window->SpeedButton1, window->SpeedButton2, window->SpeedButton3,
                                      window->SpeedButton4, window->SpeedButton5};
            SpeedButton* button = buttons[pick(5)];
            QTest::mouseClick(button, Qt::LeftButton);
            return QStringLiteral("click ") + button->objectName();
        }
        QWidget* field = fields()[qsizetype(pick(quint64(fields().size())))];
        // QTest hands the click to exactly the widget it is given, so a click meant for the text
        // must name the line edit inside the combo box.
        if (auto* box = qobject_cast<CompletingComboBox*>(field)) {
            field = box->lineEdit();
        }
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, field->height() / 2));
        return QStringLiteral("click into ") + field->objectName();
    }

    // What the figures must be for the fields on screen, when they all read.
    bool expectedFigures(QString& result, QString& percentage)
    {
        try {
            const char separator = window->decimalSeparator();
            const auto parse = [&](CompletingComboBox* box) {
                return ParseDouble(box->text().toStdString(), separator);
            };
            SizeInputs in;
            // The box numbers do not follow the order of the inputs: V is in ComboBox3, A1 in
            // ComboBox2 and S2 in ComboBox11. A swapped pair here would show up as a wrong figure
            // in the window.
            in.L = parse(window->ComboBox1);
            in.V = parse(window->ComboBox3);
            in.A1 = parse(window->ComboBox2);
            in.A2 = parse(window->ComboBox4);
            in.A3 = parse(window->ComboBox5);
            in.S1 = parse(window->ComboBox6);
            in.MV1 = parse(window->ComboBox7);
            in.MA1 = parse(window->ComboBox8);
            in.S2 = parse(window->ComboBox11);
            in.MV2 = parse(window->ComboBox9);
            in.MA2 = parse(window->ComboBox10);
            in.B = ParseInteger(window->Bonus->text().toStdString());
            const std::int32_t total = TotalMegabytes(in);
            // The media size is read from its text, the number of discs from the spin box's value.
            const std::int32_t capacity =
                Capacity(ParseInteger(window->ComboBox12->text().toStdString()), window->PocetDVD->value());
            result = QString::number(total);
            // With the defaults, 4010 MB on one disc of 4460 gives "89%".
            percentage = QString::fromStdString(FormatFigure(FillPercent(total, capacity), separator)) + "%";
            // The outputs may already be filled when this is false, so the caller may use them
            // only after true.
            return capacity > 0;
        } catch (const Failure&) {
            // A box that does not read, such as an emptied one, leaves nothing to compare; it is
            // no failure of the test.
            return false;
        }
    }

private slots:
    void init()
    {
        QVERIFY(openWindow());
        // Fetches through the platform end as a failed connection, so the run does not depend on a
        // network.
        platform->fetcher = [](const QUrl&) { return FetchResult{FetchResult::Outcome::ConnectionFailed, 0, {}}; };
    }
    void cleanup() { closeWindow(); }

    void randomUseKeepsTheWindowConsistent()
    {
        // Unset, not a number, zero or negative all fall back to the default.
        const int steps = qEnvironmentVariableIntValue("MORVELLAN_SOAK_STEPS") > 0
                              ? qEnvironmentVariableIntValue("MORVELLAN_SOAK_STEPS")
                              : 50000;
        const QRegularExpression wholeNumber(QStringLiteral("^-?[0-9]+$"));
        // An empty box passes here and in the two patterns below, since Backspace may clear it at
        // any step.
        const QRegularExpression digits(QStringLiteral("^[0-9]*$"));
        const QRegularExpression bonus(QStringLiteral("^[0-9]{0,4}$"));
        // One character at most, and a sign or a point counts as well as a digit.
        const QRegularExpression discCount(QStringLiteral("^[0-9+.-]?$"));
        // Has to end above steps / 50: more than 1000 for 50000 steps.
        int checkedFigures = 0;

        for (int step = 0; step < steps; ++step) {
            // Both counts are taken before the action, so that the comparison below sees only what
            // this step caused.
            const int recomputesBefore = recomputes();
            const auto warningsBefore = platform->warnings.size();
            const QString action = act();
            const QString where = QStringLiteral("step %1: %2").arg(step).arg(action);

            QVERIFY(window->isVisible());
            QVERIFY2(window->Edit5->text() == QStringLiteral("?") ||
                         wholeNumber.match(window->Edit5->text()).hasMatch(),
                     qPrintable(where + " result " + window->Edit5->text()));
            for (CompletingComboBox* box : window->parameterBoxes()) {
                QVERIFY2(digits.match(box->text()).hasMatch(),
                         qPrintable(where + " " + box->objectName() + " " + box->text()));
            }
            QVERIFY2(digits.match(window->ComboBox12->text()).hasMatch(),
                     qPrintable(where + " media " + window->ComboBox12->text()));
            QVERIFY2(bonus.match(window->Bonus->text()).hasMatch(),
                     qPrintable(where + " bonus " + window->Bonus->text()));
            QVERIFY2(discCount.match(window->PocetDVD->text()).hasMatch(),
                     qPrintable(where + " discs " + window->PocetDVD->text()));

            QString result;
            QString percentage;
            // Without a recompute the figures may be older than the fields, as after a digit typed
            // into a parameter box; with a new warning, the input was refused.
            const bool recomputedCleanly =
                recomputes() > recomputesBefore && platform->warnings.size() == warningsBefore;
            if (recomputedCleanly && window->Edit5->text() != QStringLiteral("?") &&
                expectedFigures(result, percentage)) {
                QCOMPARE(window->Edit5->text(), result);
                QVERIFY2(window->Label2->text() == percentage,
                         qPrintable(where + " percentage " + window->Label2->text() + ", expected " + percentage));
                ++checkedFigures;
            }
        }
        // the figure check must not be vacuous
        QVERIFY2(checkedFigures > steps / 50, qPrintable(QStringLiteral("only %1 figure checks").arg(checkedFigures)));
        qInfo("%d steps, %d recomputes, %d figure checks, %d input warnings, %d error reports", steps, recomputes(),
              checkedFigures, int(platform->warnings.size()), int(platform->errors.size()));
    }
};

MORVELLAN_GUI_TEST_MAIN(TestSoak)
#include "test_soak.moc"
