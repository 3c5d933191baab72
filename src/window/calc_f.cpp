// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc_f.h"

#include "accessibility.h"
#include "arithmetic/number_text.h"
#include "arithmetic/size_arithmetic.h"
#include "completing_combo_box.h"
#include "disc_count_spin_box.h"
#include "speed_button.h"
#include "keyed_line_edit.h"
#include "panel.h"
#include "pictures.h"
#include "pie_gauge.h"
#include "readable_colours.h"
#include "platform/application.h"
#include "platform/first_paint_probe.h"
#include "platform/platform.h"
#include "recompute_cycle.h"
#include "update/version_check.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

// The project's version (project() in the top CMakeLists.txt), the one the package and the metadata carry.
#ifndef MORVELLAN_VERSION
#error "MORVELLAN_VERSION is defined by the build"
#endif

namespace morvellan {

namespace {

const QColor kRed(255, 0, 0);
const QColor kSilver(192, 192, 192);
const QColor kBlue(0, 0, 255);
const QColor kMaroon(128, 0, 0);
const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);

const QStringList kLengthList{"15", "30", "45", "60", "75", "90", "105", "120"};
const QStringList kVideoList{"1150000", "2520000", "3000000", "3500000", "4000000", "5000000", "6000000",
                             "6500000", "7000000", "7500000", "8000000", "8500000", "9000000"};
const QStringList kMenuVideoList = QStringList{"0"} + kVideoList;
const QStringList kAudioList{"0",   "64",  "96",  "112", "128", "160", "192", "224",
                             "256", "320", "384", "448", "512", "576", "640"};
const QStringList kMenuLengthList{"0", "1", "2", "3", "4", "5", "10", "15", "30", "45", "60", "120", "180", "240", "300"};
const QStringList kMediaList{"650", "700", "4460", "8120"};

QColor ColourOf(Colour colour)
{
    switch (colour) {
    case Colour::Red:
        return kRed;
    case Colour::White:
        return Qt::white;
    case Colour::Black:
        return Qt::black;
    case Colour::Silver:
        return kSilver;
    case Colour::Window:
        return QGuiApplication::palette().color(QPalette::Base);
    case Colour::ButtonFace:
        return QGuiApplication::palette().color(QPalette::Button);
    }
    return Qt::black;
}

void SetBoxBackground(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
    KeepTextReadable(box);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    SetReadableTextColour(widget, colour); // exactly this colour on a light desktop
}

void SetBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, const QColor& colour = QColor())
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->setAutoFillBackground(true);
    if (colour.isValid()) {
        SetTextColour(label, colour);
    }
    label->adjustSize();
    return label;
}

CompletingComboBox* MakeComboBox(QWidget* parent, const QStringList& entries, int current, int x, int y,
                                 int width = 97)
{
    auto* box = new CompletingComboBox(parent);
    box->setEntries(entries, current);
    box->setGeometry(x, y, width, 21);
    return box;
}

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The window's controls as the recompute cycle sees them, and the services it asks of the window.
class CalculatorFields final : public FieldState, public CycleServices {
public:
    explicit CalculatorFields(TCalculator& window)
        : w_(window)
    {
    }

    std::string parameterText(Parameter box) const override { return comboBox(box)->text().toStdString(); }
    void setVideoText(const std::string& text) override { w_.ComboBox3->setTextByProgram(Q(text)); }
    void setVideoBackground(Colour colour) override
    {
        SetBoxBackground(w_.ComboBox3, ColourOf(colour));
        SetBoxBackground(w_.ComboBox3->lineEdit(), ColourOf(colour));
    }
    std::string bonusText() const override { return w_.Bonus->text().toStdString(); }
    void setBonusText(const std::string& text) override { w_.Bonus->setText(Q(text)); }
    std::string mediumText() const override { return w_.ComboBox12->text().toStdString(); }
    std::int32_t discCount() const override { return w_.PocetDVD->value(); }
    std::string resultText() const override { return w_.Edit5->text().toStdString(); }
    void setResultText(const std::string& text) override { w_.Edit5->setText(Q(text)); }
    void setResultColours(Colour background, Colour text) override
    {
        SetBoxBackground(w_.Edit5, ColourOf(background));
        SetTextColour(w_.Edit5, ColourOf(text));
    }
    void setGaugeMaximum(std::int32_t maximum) override { w_.Gauge1->setMaximum(maximum); }
    void setGaugeForeColour(Colour colour) override
    {
        w_.Gauge1->setForeColour(ColourOf(colour));
        overCapacity_ = colour == Colour::Red; // the pie turns red exactly when the project does not fit
    }
    void setGaugeProgress(std::int32_t progress) override { w_.Gauge1->setProgress(progress); }
    void setPercentageText(const std::string& text) override
    {
        w_.Label2->setText(Q(text));
        // the real fill, which the pie, full at most, does not show
        QString figure = Q(text);
        figure.chop(1); // the "%"
        figure.replace(QLatin1Char(w_.decimalSeparator()), QLatin1Char('.'));
        bool number = false;
        const double fill = figure.toDouble(&number);
        w_.Gauge1->setFill(number && std::isfinite(fill) ? static_cast<int>(std::clamp(fill, 0.0, 1e9)) : 0, overCapacity_);
    }
    void setTooltip(Tooltip which, const std::string& text) override
    {
        QWidget* control = nullptr;
        switch (which) {
        case Tooltip::ComboBox3:
            control = w_.ComboBox3;
            break;
        case Tooltip::ComboBox7:
            control = w_.ComboBox7;
            break;
        case Tooltip::ComboBox9:
            control = w_.ComboBox9;
            break;
        case Tooltip::SpeedButton4:
            control = w_.SpeedButton4;
            break;
        case Tooltip::SpeedButton5:
            control = w_.SpeedButton5;
            break;
        }
        control->setToolTip(Q(text));
    }
    int fitRequest() const override { return w_.SpeedButton2->tag; }
    void setFitRequest(int tag) override { w_.SpeedButton2->tag = tag; }

    void dispatchPendingEvents() override { w_.platform().dispatchPendingEvents(); }
    void pause(int milliseconds) override
    {
        if (w_.isVisible()) { // the pauses only let the user see the busy marker
            w_.platform().pause(milliseconds);
        }
    }
    void showWarning(const std::string& text) override { w_.platform().showWarning(Q(text)); }
    char decimalSeparator() const override { return w_.decimalSeparator(); }

private:
    CompletingComboBox* comboBox(Parameter box) const { return w_.parameterBoxes()[static_cast<int>(box)]; }

    TCalculator& w_;
    bool overCapacity_ = false;
};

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
    InstallAccessibleInterfaces();
    createControls();
    applyColours();
    StartupMark("controls");
    MakeAccessible(*this);
    wireHandlers();
    ComboBox1->setFocus(Qt::OtherFocusReason);
    // selected from the start: on an X server without a window manager nothing activates the window,
    // so the box never hears of the focus it has, yet it takes the keys typed over it
    ComboBox1->lineEdit()->selectAll();
    StartupMark("wired");
    FormCreate();
    StartupMark("recomputed");
}

void TCalculator::createControls()
{
    setWindowTitle(ApplicationTitle());
    setWindowIcon(PictureIcon(Picture::WindowIcon));
    setFixedSize(481, 354);
    // The classic faces, MS Sans Serif and Times New Roman, in their metric equivalents named directly:
    // asking for a face that is not installed sends fontconfig through every font for a substitute.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    setFont(font); // the window's alone: dialogs and tooltips follow the desktop's font

    Panel2 = new Panel(QString(), this);
    Panel2->setGeometry(8, 40, 465, 289);
    Panel1 = new Panel(QStringLiteral("Morvellan"), this);
    Panel1->setGeometry(8, 8, 465, 33);
    QFont headerFont(QStringLiteral("Liberation Serif"));
    headerFont.setPixelSize(19);
    headerFont.setBold(true);
    Panel1->setFont(headerFont);
    SetTextColour(Panel1, kBlue);
    Panel1->raise(); // over the top pixel row of the body

    QWidget* body = Panel2;
    Panel3 = new Panel(QStringLiteral("VIDEO"), body);
    Panel3->setGeometry(8, 8, 252, 17);
    Panel4 = new Panel(QStringLiteral("DVD MENU + BONUS"), body);
    Panel4->setGeometry(264, 8, 193, 17);
    for (Panel* strip : {Panel3, Panel4}) {
        SetBold(strip);
        SetTextColour(strip, kMaroon);
    }

    // left column
    Label1 = MakeLabel(body, QStringLiteral("Dlzka videa:  (min)"), 12, 34);
    ComboBox1 = MakeComboBox(body, kLengthList, 5, 104, 32);
    Label4 = MakeLabel(body, QStringLiteral("Video  :        (bit/s)"), 12, 60);
    ComboBox3 = MakeComboBox(body, kVideoList, 6, 104, 56);
    SpeedButton2 = new SpeedButton(QStringLiteral("&F"), body);
    SpeedButton2->setGeometry(204, 59, 17, 17);
    SpeedButton2->setToolTip(QStringLiteral("\"dopasuj\" do kapacity media"));
    SpeedButton4 = new SpeedButton(QStringLiteral("&B"), body);
    SpeedButton4->setGeometry(223, 59, 17, 17);
    SpeedButton4->setToolTip(QStringLiteral("Kopiruj bit/s do schranky"));
    SpeedButton5 = new SpeedButton(QStringLiteral("&K"), body);
    SpeedButton5->setGeometry(242, 59, 17, 17);
    SpeedButton5->setToolTip(QStringLiteral("Kopiruj Kbit/s do schranky"));
    Label3 = MakeLabel(body, QStringLiteral("Audio 1 :    (kbit/s)"), 12, 83);
    ComboBox2 = MakeComboBox(body, kAudioList, 7, 104, 80);
    Label5 = MakeLabel(body, QStringLiteral("Audio 2 :    (kbit/s)"), 12, 107);
    ComboBox4 = MakeComboBox(body, kAudioList, 0, 104, 104);
    Label7 = MakeLabel(body, QStringLiteral("Audio 3 :    (kbit/s)"), 12, 131);
    ComboBox5 = MakeComboBox(body, kAudioList, 0, 104, 128);

    // right column: menu 1 in teal, menu 2 in navy
    Label8 = MakeLabel(body, QStringLiteral("MENU1:  (sekund)"), 268, 34, kTeal);
    ComboBox6 = MakeComboBox(body, kMenuLengthList, 0, 360, 32);
    Label9 = MakeLabel(body, QStringLiteral("Video 1:       (bit/s)"), 268, 60, kTeal);
    ComboBox7 = MakeComboBox(body, kMenuVideoList, 0, 360, 56);
    Label10 = MakeLabel(body, QStringLiteral("Audio 1 :    (kbit/s)"), 268, 83, kTeal);
    ComboBox8 = MakeComboBox(body, kAudioList, 0, 360, 80);
    Label13 = MakeLabel(body, QStringLiteral("MENU2:  (sekund)"), 266, 106, kNavy);
    ComboBox11 = MakeComboBox(body, kMenuLengthList, 0, 360, 104);
    Label11 = MakeLabel(body, QStringLiteral("Video 2:       (bit/s)"), 268, 132, kNavy);
    ComboBox9 = MakeComboBox(body, kMenuVideoList, 0, 360, 128);
    Label12 = MakeLabel(body, QStringLiteral("Audio 2 :    (kbit/s)"), 268, 155, kNavy);
    ComboBox10 = MakeComboBox(body, kAudioList, 0, 360, 152);
    Label14 = MakeLabel(body, QStringLiteral("BONUS: (MB)"), 272, 179, Qt::black);
    SetBold(Label14);
    Label14->adjustSize();
    Bonus = new KeyedLineEdit(body);
    Bonus->setGeometry(360, 176, 97, 21);
    Bonus->setText(QStringLiteral("0"));
    Bonus->setMaxLength(4);
    label6 = MakeLabel(body, QStringLiteral("Vysledok :  (MB)"), 276, 212);
    Edit5 = new KeyedLineEdit(body);
    Edit5->setGeometry(360, 208, 97, 21);
    Edit5->setText(QStringLiteral("0000"));
    Edit5->setReadOnly(true);
    SetBold(Edit5);
    SetBoxBackground(Edit5, kSilver);
    SetTextColour(Edit5, kRed);
    SpeedButton1 = new SpeedButton(QStringLiteral("&Vypocet"), body);
    SpeedButton1->setGeometry(360, 242, 97, 25);
    SpeedButton1->setIcon(PictureIcon(Picture::Disc));
    SpeedButton1->setIconSize(QSize(16, 16));

    // lower left: the pie, the version button and the media
    Gauge1 = new PieGauge(body);
    Gauge1->setGeometry(56, 160, 105, 105);
    Label2 = new QLabel(QStringLiteral("0%"), body);
    Label2->setGeometry(94, 207, 35, 13);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setAutoFillBackground(true);
    Label2->raise(); // covers the gauge's own text
    SpeedButton3 = new SpeedButton(QString(), body, SpeedButton::Look::Flat);
    SpeedButton3->setGeometry(8, 232, 41, 41);
    SpeedButton3->setCursor(Qt::PointingHandCursor);
    SpeedButton3->setIcon(PictureIcon(Picture::Globe));
    SpeedButton3->setIconSize(QSize(32, 32));
    SpeedButton3->setToolTip(QStringLiteral("hladaj novšiu verziu..."));
    Label18 = MakeLabel(body, QStringLiteral("DVD/CD"), 168, 230);
    PocetDVD = new DiscCountSpinBox(body);
    PocetDVD->setGeometry(216, 226, 57, 22);
    SetBold(PocetDVD);
    Label16 = MakeLabel(body, QStringLiteral("Medium:"), 168, 256);
    ComboBox12 = MakeComboBox(body, kMediaList, 2, 216, 252, 57);
    ComboBox12->setFrame(false);
    ComboBox12->setBold();
    Label17 = MakeLabel(body, QStringLiteral("MB"), 274, 256);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, 335, 481, 19);
    auto* version = new QLabel(QStringLiteral("verzia " MORVELLAN_VERSION), StatusBar1);
    version->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    StatusBar1->addWidget(version, 1);

    // One row per control: its object name; the name a screen reader says, in full words with their
    // diacritics (speech reads "Dlzka" as "dlska" and "(bit/s)" as brackets and a slash), or none where
    // what it shows names it; and its place in the Tab order, or 0. The buttons are tab stops only while
    // a screen reader is active (accessibility.cpp); they then stand beside the box they act on.
    // docs/accessibility.md lists the same rows.
    struct Row {
        QWidget* control;
        const char* objectName;
        const char* accessibleName;
        int tab;
    };
    const Row rows[] = {
        {ComboBox1, "ComboBox1", "Dĺžka videa v minútach", 1},
        {ComboBox3, "ComboBox3", "Dátový tok videa v bitoch za sekundu", 2},
        {SpeedButton2, "SpeedButton2", "Dopasovať video do kapacity média", 3},
        {SpeedButton4, "SpeedButton4", "Kopírovať dátový tok videa v bitoch za sekundu do schránky", 4},
        {SpeedButton5, "SpeedButton5", "Kopírovať dátový tok videa v kilobitoch za sekundu do schránky", 5},
        {ComboBox2, "ComboBox2", "Audio 1 v kilobitoch za sekundu", 6},
        {ComboBox4, "ComboBox4", "Audio 2 v kilobitoch za sekundu", 7},
        {ComboBox5, "ComboBox5", "Audio 3 v kilobitoch za sekundu", 8},
        {ComboBox6, "ComboBox6", "Dĺžka menu 1 v sekundách", 9},
        {ComboBox7, "ComboBox7", "Dátový tok videa menu 1 v bitoch za sekundu", 10},
        {ComboBox8, "ComboBox8", "Audio menu 1 v kilobitoch za sekundu", 11},
        {ComboBox11, "ComboBox11", "Dĺžka menu 2 v sekundách", 12},
        {ComboBox9, "ComboBox9", "Dátový tok videa menu 2 v bitoch za sekundu", 13},
        {ComboBox10, "ComboBox10", "Audio menu 2 v kilobitoch za sekundu", 14},
        {Bonus, "Bonus", "Bonus v megabajtoch", 15},
        {Edit5, "Edit5", "Výsledok v megabajtoch", 16},
        {SpeedButton1, "SpeedButton1", "Výpočet", 17},
        {PocetDVD, "PocetDVD", "Počet diskov DVD alebo CD", 18},
        {ComboBox12, "ComboBox12", "Médium v megabajtoch", 19},
        {SpeedButton3, "SpeedButton3", "Hľadať novšiu verziu", 20},
        {Gauge1, "Gauge1", "Zaplnenie média", 0},
        {Panel1, "Panel1", nullptr, 0},
        {Panel2, "Panel2", nullptr, 0},
        {Panel3, "Panel3", nullptr, 0},
        {Panel4, "Panel4", nullptr, 0},
        {Label1, "Label1", nullptr, 0},
        {Label2, "Label2", nullptr, 0},
        {Label3, "Label3", nullptr, 0},
        {Label4, "Label4", nullptr, 0},
        {Label5, "Label5", nullptr, 0},
        {label6, "label6", nullptr, 0},
        {Label7, "Label7", nullptr, 0},
        {Label8, "Label8", nullptr, 0},
        {Label9, "Label9", nullptr, 0},
        {Label10, "Label10", nullptr, 0},
        {Label11, "Label11", nullptr, 0},
        {Label12, "Label12", nullptr, 0},
        {Label13, "Label13", nullptr, 0},
        {Label14, "Label14", nullptr, 0},
        {Label16, "Label16", nullptr, 0},
        {Label17, "Label17", nullptr, 0},
        {Label18, "Label18", nullptr, 0},
        {StatusBar1, "StatusBar1", nullptr, 0},
    };
    QMap<int, QWidget*> tabStops;
    for (const Row& row : rows) {
        row.control->setObjectName(QLatin1String(row.objectName));
        if (row.accessibleName != nullptr) {
            row.control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        }
        if (row.tab > 0) {
            tabStops.insert(row.tab, row.control);
        }
    }
    // Qt leaves a control that takes no focus now out of the order it is given: the buttons, until a
    // screen reader starts. So each stop takes Tab for the moment the order is set.
    const QList<QWidget*> tabOrder = tabStops.values();
    QList<Qt::FocusPolicy> policies;
    for (QWidget* stop : tabOrder) {
        policies << stop->focusPolicy();
        stop->setFocusPolicy(Qt::TabFocus);
    }
    for (int i = 0; i + 1 < tabOrder.size(); ++i) {
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
    }
    for (int i = 0; i < tabOrder.size(); ++i) {
        tabOrder[i]->setFocusPolicy(policies[i]);
    }

    // after the boxes, so that it outlives them
    CompletingComboBox::keepArrowWidthOf96Dpi(parameterBoxes() << ComboBox12, this);
}

QList<CompletingComboBox*> TCalculator::parameterBoxes() const
{
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5, ComboBox6,
            ComboBox7, ComboBox8, ComboBox9, ComboBox10, ComboBox11};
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
        if (QAccessible::isActive()) {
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
    const QString point = locale().decimalPoint();
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

void TCalculator::centreOnScreen()
{
    // on the screen the window shows on, in the area the panels leave
    if (const QScreen* shownOn = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TCalculator::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous() || !isWindow() || placement_ != Placement::NotYetShown) {
        return;
    }
    // Placed once, before it is mapped; its frame is not known yet, so its own area is centred.
    centreOnScreen();
    placedAt_ = geometry().topLeft();
    placement_ = Placement::AwaitingFrame;
    shownFor_.start();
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
    if (placement_ == Placement::AwaitingFrame &&
        (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)) {
        placeWithFrame();
    }
    return QWidget::event(event);
}

void TCalculator::placeWithFrame()
{
    // A window manager frames the window around the place it was given, or places it itself. Once the
    // frame is known, and only if the window is still where the program put it, the whole framed
    // window is centred, once, and only soon after showing; after that the window is the user's and
    // the manager's. A window nothing frames (no window manager) is left where it was placed.
    constexpr int kDeadlineMs = 3000;
    if (shownFor_.elapsed() > kDeadlineMs || geometry().topLeft() != placedAt_) {
        placement_ = Placement::Done; // too late, or placed by someone else: not fought
        return;
    }
    if (frameGeometry() == geometry()) {
        return; // not framed yet
    }
    placement_ = Placement::Done;
    centreOnScreen();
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
    CalculatorFields fields(*this);
    morvellan::SpeedButton1Click(fields, fields);
}

// The total, the fill and whether the project fits, in words a screen reader says; nothing when the
// recompute ended without a total.
QString TCalculator::resultMessage() const
{
    bool number = false;
    Edit5->text().toLongLong(&number);
    if (!number) {
        return QString();
    }
    QString percent = Label2->text();
    percent.chop(1); // the "%"
    QString message = QStringLiteral("Výsledok %1 megabajtov, zaplnenie %2 percent").arg(Edit5->text(), percent);
    if (Gauge1->overCapacity()) {
        message += QStringLiteral(", projekt sa nezmestí na disky");
    }
    return message;
}

void TCalculator::announce(const QString& message)
{
    if (isVisible()) { // the first recompute, before the window shows, is the window's to say
        AnnounceToScreenReader(*this, message);
    }
}

void TCalculator::ComboBox3Change()
{
    CalculatorFields fields(*this);
    morvellan::ComboBox3Change(fields, decimalSeparator());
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
    CalculatorFields fields(*this);
    fields.setVideoBackground(Colour::ButtonFace);
    SpeedButton2->tag = kFitRequested;
    recompute();
    const QString result = resultMessage();
    announce(result.isEmpty() ? QStringLiteral("Video sa nedá dopasovať do kapacity média")
                              : QStringLiteral("Dátový tok videa %1 bitov za sekundu. %2").arg(ComboBox3->text(), result));
}

void TCalculator::SpeedButton3Click()
{
    CheckForNewerVersion(platform_, GetAppPath(), decimalSeparator());
}

void TCalculator::SpeedButton4Click()
{
    platform_.setClipboardText(ComboBox3->text());
    announce(QStringLiteral("Skopírované do schránky: %1 bitov za sekundu").arg(ComboBox3->text()));
}

void TCalculator::SpeedButton5Click()
{
    const Extended kilobits = KbitPerSecond(ParseDecimal(ComboBox3->text().toStdString(), decimalSeparator()));
    const QString copied = QString::fromStdString(FormatFigure(kilobits, decimalSeparator()));
    platform_.setClipboardText(copied);
    announce(QStringLiteral("Skopírované do schránky: %1 kilobitov za sekundu").arg(copied));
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
