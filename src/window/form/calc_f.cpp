// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's wiring and its handlers: which event of which control runs which handler, and what each
// handler does.

#include "calc_f.h"

#include "cycle/recompute_cycle.h"
#include "placement.h"
#include "platform/application.h"
#include "platform/first_paint_probe.h"
#include "platform/platform.h"
#include "platform/screen_reader.h"
#include "update/version_check.h"
#include "window/accessibility/accessible_interfaces.h"
#include "window/accessibility/keyboard_reach.h"
#include "window/accessibility/screen_reader_events.h"
#include "window/accessibility/spoken_results.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/readable_colours.h"
#include "window/widgets/speed_button.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>

namespace morvellan {

namespace {

// The digit filter of the number boxes: Backspace and "0" ... "9" pass, every other character is discarded.
void DigitFilter(char16_t& key)
{
    if (key != 8 && (key < u'0' || key > u'9')) {
        key = 0;
    }
}

} // namespace

TCalculator::TCalculator(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , platform_(platform)
{
    setObjectName(QStringLiteral("Calculator"));
    InstallAccessibleInterfaces(staticMetaObject);
    createControls();
    applyColours();
    StartupMark("controls");
    // Qt may have made a plain line edit's interface for these while they were being built.
    ForgetEarlyLineEditInterface(Bonus);
    ForgetEarlyLineEditInterface(Edit5);
    AnnounceGaugeValue(Gauge1);
    screenReader_ = new ScreenReaderWatch(this);
    ReachButtonsOnlyWithAScreenReader(*screenReader_,
                                      {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5});
    KeepFocusMovesQuiet(*screenReader_);
    PlaceOnceOnScreen(*this);
    wireHandlers();
    ComboBox1->setFocus(Qt::OtherFocusReason);
    // selected from the start: on an X server without a window manager nothing activates the window,
    // so the box never hears of the focus it has, yet it takes the keys typed over it
    ComboBox1->lineEdit()->selectAll();
    StartupMark("wired");
    FormCreate();
    StartupMark("recomputed");
}

void TCalculator::wireHandlers()
{
    // A key whose handler failed is dropped: the box never sees it.
    const auto keyHook = [this](void (TCalculator::*handler)(char16_t&)) {
        return [this, handler](char16_t& key) {
            if (!RunGuarded([&] { (this->*handler)(key); })) {
                key = 0;
            }
        };
    };
    const auto guarded = [this](void (TCalculator::*handler)()) {
        return [this, handler] { RunGuarded([&] { (this->*handler)(); }); };
    };

    for (CompletingComboBox* box : parameterBoxes()) {
        box->keyHandler = keyHook(&TCalculator::ComboBox1KeyPress);
        connect(box, &CompletingComboBox::entryChosen, this, guarded(&TCalculator::ComboBox1Select));
    }
    connect(ComboBox3, &CompletingComboBox::userTextChanged, this, guarded(&TCalculator::ComboBox3Change));
    ComboBox12->keyHandler = keyHook(&TCalculator::ComboBox12KeyPress);
    connect(ComboBox12, &CompletingComboBox::userTextChanged, this, guarded(&TCalculator::ComboBox12Change));
    connect(ComboBox12, &CompletingComboBox::entryChosen, this, guarded(&TCalculator::ComboBox12Change));
    Bonus->keyHandler = keyHook(&TCalculator::BonusKeyPress);
    connect(Bonus, &KeyedLineEdit::focusLeft, this, [this, leftBonus = guarded(&TCalculator::SpeedButton1Click)] {
        // With a screen reader, the recompute waits until the focus has arrived where it went: rewritten
        // while the reader had not yet heard of the move, the result box lost its name and role.
        if (screenReader_->runs()) {
            QMetaObject::invokeMethod(this, leftBonus, Qt::QueuedConnection);
        } else {
            leftBonus();
        }
    });
    Edit5->keyHandler = keyHook(&TCalculator::Edit5KeyPress);
    connect(PocetDVD, &DiscCountSpinBox::valueChanged, this, guarded(&TCalculator::SpinEdit1Change));
    connect(SpeedButton1, &QToolButton::clicked, this, guarded(&TCalculator::SpeedButton1Click));
    connect(SpeedButton2, &QToolButton::clicked, this, guarded(&TCalculator::SpeedButton2Click));
    connect(SpeedButton3, &QToolButton::clicked, this, guarded(&TCalculator::SpeedButton3Click));
    connect(SpeedButton4, &QToolButton::clicked, this, guarded(&TCalculator::SpeedButton4Click));
    connect(SpeedButton5, &QToolButton::clicked, this, guarded(&TCalculator::SpeedButton5Click));
}

char TCalculator::decimalSeparator() const
{
    return DecimalSeparatorOf(*this);
}

RecomputedControls TCalculator::recomputedControls()
{
    return {.window = this,
            .parameters = parameterBoxes(),
            .bonus = Bonus,
            .medium = ComboBox12,
            .discs = PocetDVD,
            .result = Edit5,
            .gauge = Gauge1,
            .percentage = Label2,
            .fit = SpeedButton2,
            .copyBits = SpeedButton4,
            .copyKilobits = SpeedButton5,
            .fillFigure = &fillFigure_};
}

void TCalculator::applyColours()
{
    coloursPending_ = false;
    // The window and every label in it lie in the button face: the desktop's, set again at each change.
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, QApplication::palette(this).color(QPalette::Button));
    setPalette(buttonFace);
    Label2->setBackgroundRole(QPalette::Light); // the percentage in the button highlight
    ComboBox3Change(); // the video box's window colour, or red over the limit, from this palette
    RepaintAllText(this);
    update();
}

bool TCalculator::event(QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && !coloursPending_) {
        coloursPending_ = true; // once every control has the new palette
        QMetaObject::invokeMethod(this, &TCalculator::applyColours, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void TCalculator::moveFocus(const std::function<void()>& move)
{
    // Right after a dialog closes, the window manager may not yet have made this window active again.
    // Qt then moves the focus without a word to the box it leaves, so that box is told here: leaving
    // the bonus box recomputes whatever the window manager's timing.
    QWidget* left = focusWidget();
    const bool qtTellsTheBox = isActiveWindow();
    move();
    if (!qtTellsTheBox && focusWidget() != left) {
        if (auto* box = qobject_cast<KeyedLineEdit*>(left)) {
            box->tellFocusLeft();
        }
    }
}

void TCalculator::FormCreate()
{
    platform_.dispatchPendingEvents();
    SpeedButton1Click();
}

void TCalculator::SpeedButton1Click()
{
    recompute();
    announce(resultMessage());
}

void TCalculator::recompute()
{
    emit recomputeStarted();
    Recompute(recomputedControls(), platform_);
}

// nothing when the recompute ended without a total
QString TCalculator::resultMessage() const
{
    return ResultMessage(Edit5->text(), fillFigure_, Gauge1->overCapacity());
}

void TCalculator::announce(const QString& message)
{
    if (isVisible()) { // the first recompute, before the window shows, is the window's to say
        AnnounceToScreenReader(*this, message);
    }
}

void TCalculator::ComboBox3Change()
{
    MarkVideoLimit(recomputedControls(), platform_);
}

void TCalculator::ComboBox1KeyPress(char16_t& key)
{
    ComboBox3Change();
    if (key == 13) {
        moveFocus([this] { focusNextChild(); }); // like Tab
        SpeedButton1Click();
    } else {
        ComboBox3->setToolTip(QString());
        ComboBox7->setToolTip(QString());
        ComboBox9->setToolTip(QString());
    }
    DigitFilter(key);
}

void TCalculator::ComboBox1Select()
{
    ComboBox3Change();
    SpeedButton1Click();
}

void TCalculator::BonusKeyPress(char16_t& key)
{
    if (key == 13) {
        SpeedButton1Click();
        moveFocus([this] { ComboBox1->setFocus(Qt::OtherFocusReason); });
    }
    DigitFilter(key);
}

void TCalculator::ComboBox12KeyPress(char16_t& key)
{
    BonusKeyPress(key); // the media box does exactly what the bonus box does
}

void TCalculator::ComboBox12Change()
{
    SpeedButton1Click();
}

void TCalculator::SpinEdit1Change()
{
    SpeedButton1Click();
}

void TCalculator::Edit5KeyPress(char16_t& key)
{
    if (key == 13) {
        moveFocus([this] { ComboBox1->setFocus(Qt::OtherFocusReason); });
    }
}

void TCalculator::SpeedButton2Click()
{
    SetVideoBackground(recomputedControls(), Colour::ButtonFace);
    SpeedButton2->tag = kFitRequested;
    recompute();
    announce(FitMessage(ComboBox3->text(), resultMessage()));
}

void TCalculator::SpeedButton3Click()
{
    CheckForNewerVersion(platform_, GetAppPath(), decimalSeparator());
}

void TCalculator::SpeedButton4Click()
{
    platform_.setClipboardText(ComboBox3->text());
    announce(CopiedBitsMessage(ComboBox3->text()));
}

void TCalculator::SpeedButton5Click()
{
    const QString copied = QString::fromStdString(KbitText(ComboBox3->text().toStdString(), decimalSeparator()));
    platform_.setClipboardText(copied);
    announce(CopiedKilobitsMessage(copied));
}

QString TCalculator::GetAppPath() const
{
    // up to and including the last separator: "/" here, "\\" or ":" in a Windows path
    const QString program = QCoreApplication::applicationFilePath();
    qsizetype end = -1;
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char(':')}) {
        end = std::max(end, program.lastIndexOf(separator));
    }
    return program.left(end + 1);
}

} // namespace morvellan
