// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's controls: where each one is, what it shows at start, its value list, its object name,
// the name a screen reader says, and its place in the Tab order.

#include "calc_f.h"
#include "form_size.h"
#include "platform/application.h"
#include "window/accessibility/keyboard_reach.h"
#include "window/widgets/caption_label.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/panel.h"
#include "window/widgets/pictures.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/readable_colours.h"
#include "window/widgets/speed_button.h"
#include "window_recompute.h"

#include <QLineEdit>
#include <QMap>
#include <QStatusBar>

// The project's version (project() in the top CMakeLists.txt), the one the package and the metadata carry.
#ifndef MORVELLAN_VERSION
#error "MORVELLAN_VERSION is defined by the build"
#endif

namespace morvellan {

namespace {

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
const QStringList kMenuLengthList{"0",  "1",  "2",  "3",   "4",   "5",   "10", "15",
                                  "30", "45", "60", "120", "180", "240", "300"};
const QStringList kMediaList{"650", "700", "4460", "8120"};

void SetBold(QWidget* widget)
{
    QFont font = widget->font();
    font.setBold(true);
    widget->setFont(font);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, const QColor& colour = QColor())
{
    auto* label = new CaptionLabel(text, parent);
    label->move(x, y);
    label->setAutoFillBackground(true);
    if (colour.isValid()) {
        SetReadableTextColour(label, colour);
    }
    label->adjustSize();
    return label;
}

CompletingComboBox* MakeComboBox(QWidget* parent, const QStringList& entries, int current, int x, int y, int width = 97)
{
    auto* box = new CompletingComboBox(parent);
    box->setEntries(entries, current);
    box->setGeometry(x, y, width, 21);
    return box;
}

// The name a screen reader says for a control, and for the text field inside a combo box or the spin
// box too: a reader that lands on the field hears the control's name.
void NameForScreenReader(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
    if (qobject_cast<QLineEdit*>(control) == nullptr) {
        if (QLineEdit* field = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            field->setAccessibleName(name);
        }
    }
}

} // namespace

void TCalculator::createControls()
{
    setWindowTitle(ApplicationTitle());
    setWindowIcon(PictureIcon(Picture::WindowIcon));
    setFixedSize(kFormSize);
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
    SetReadableTextColour(Panel1, kBlue);
    Panel1->raise(); // over the top pixel row of the body

    QWidget* body = Panel2;
    Panel3 = new Panel(QStringLiteral("VIDEO"), body);
    Panel3->setGeometry(8, 8, 252, 17);
    Panel4 = new Panel(QStringLiteral("DVD MENU + BONUS"), body);
    Panel4->setGeometry(264, 8, 193, 17);
    for (Panel* strip : {Panel3, Panel4}) {
        SetBold(strip);
        SetReadableTextColour(strip, kMaroon);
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
    SetBoxBackground(Edit5, ColourOf(Colour::Silver));
    SetReadableTextColour(Edit5, ColourOf(Colour::Red));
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
    Gauge1->setTextCovered(true);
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
    // a screen reader is active (window/accessibility/keyboard_reach.cpp); they then stand beside the box they act on.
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
            NameForScreenReader(row.control, QString::fromUtf8(row.accessibleName));
        }
        if (row.tab > 0) {
            tabStops.insert(row.tab, row.control);
        }
    }
    for (Panel* strip : {Panel1, Panel3, Panel4}) {
        strip->setAccessibleName(strip->caption()); // the captions, which a reader meets as labels
    }
    SetTabOrder(tabStops.values()); // the buttons still take Tab here: keyboard_reach.h

    // after the boxes, so that it outlives them
    CompletingComboBox::keepArrowWidthOf96Dpi(parameterBoxes() << ComboBox12, this);
}

QList<CompletingComboBox*> TCalculator::parameterBoxes() const
{
    return {ComboBox1, ComboBox2, ComboBox3, ComboBox4,  ComboBox5, ComboBox6,
            ComboBox7, ComboBox8, ComboBox9, ComboBox10, ComboBox11};
}

} // namespace morvellan
