// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window_recompute.h"

#include <QLabel>
#include <QWidget>

#include <functional>

class QStatusBar;

namespace morvellan {

class CompletingComboBox;
class DiscCountSpinBox;
class SpeedButton;
class KeyedLineEdit;
class Panel;
class PieGauge;
class Platform;
class ScreenReaderWatch;

// The tool's one window. Its controls carry all the state; the handlers, named after the first
// control they serve and the event, carry all the work. This file's .cpp wires the handlers and holds
// them; the controls are made in controls_table.cpp, the window placed by placement.cpp and the controls
// bound to the recompute cycle in window_recompute.cpp; the results are worded for a screen reader in
// window/accessibility/spoken_results.cpp.
class TCalculator : public QWidget {
    Q_OBJECT

public:
    explicit TCalculator(Platform& platform, QWidget* parent = nullptr);

    Panel* Panel1; // the header strip, "Morvellan" in blue
    Panel* Panel2; // the body under the header, which holds every control but the header and the status bar
    Panel* Panel3; // the caption strip "VIDEO" over the left column
    Panel* Panel4; // the caption strip "DVD MENU + BONUS" over the right column
    QLabel* Label1; // the caption "Dlzka videa:  (min)" of ComboBox1
    QLabel* Label2; // the fill percentage ("89%" at start), over the middle of the pie
    QLabel* Label3; // the caption "Audio 1 :    (kbit/s)" of ComboBox2
    QLabel* Label4; // the caption "Video  :        (bit/s)" of ComboBox3
    QLabel* Label5; // the caption "Audio 2 :    (kbit/s)" of ComboBox4
    QLabel* label6; // the caption "Vysledok :  (MB)" of Edit5
    QLabel* Label7; // the caption "Audio 3 :    (kbit/s)" of ComboBox5
    QLabel* Label8; // the caption "MENU1:  (sekund)" of ComboBox6, teal
    QLabel* Label9; // the caption "Video 1:       (bit/s)" of ComboBox7, teal
    QLabel* Label10; // the caption "Audio 1 :    (kbit/s)" of ComboBox8, teal
    QLabel* Label11; // the caption "Video 2:       (bit/s)" of ComboBox9, navy
    QLabel* Label12; // the caption "Audio 2 :    (kbit/s)" of ComboBox10, navy
    QLabel* Label13; // the caption "MENU2:  (sekund)" of ComboBox11, navy
    QLabel* Label14; // the caption "BONUS: (MB)" of Bonus, bold
    QLabel* Label16; // the caption "Medium:" of ComboBox12
    QLabel* Label17; // the caption "MB" right of ComboBox12
    QLabel* Label18; // the caption "DVD/CD" of PocetDVD
    CompletingComboBox* ComboBox1; // the film length, minutes
    CompletingComboBox* ComboBox2; // audio track 1, kbit/s
    CompletingComboBox* ComboBox3; // the video bitrate, bit/s: red above 9,000,000 or not a number; the fit writes it
    CompletingComboBox* ComboBox4; // audio track 2, kbit/s
    CompletingComboBox* ComboBox5; // audio track 3, kbit/s
    CompletingComboBox* ComboBox6; // menu 1's length, seconds
    CompletingComboBox* ComboBox7; // menu 1's video bitrate, bit/s
    CompletingComboBox* ComboBox8; // menu 1's audio, kbit/s
    CompletingComboBox* ComboBox9; // menu 2's video bitrate, bit/s
    CompletingComboBox* ComboBox10; // menu 2's audio, kbit/s
    CompletingComboBox* ComboBox11; // menu 2's length, seconds
    CompletingComboBox* ComboBox12; // the size of one medium, MB
    KeyedLineEdit* Bonus; // the bonus material, MB, four digits at most
    KeyedLineEdit* Edit5; // the result box, MB, read-only: the total; "?" while a recompute runs or fails
    DiscCountSpinBox* PocetDVD; // the number of discs
    PieGauge* Gauge1; // the pie: how full the discs are, red when the project does not fit
    SpeedButton* SpeedButton1; // "Vypocet", recompute (Alt+V)
    SpeedButton* SpeedButton2; // Fit (Alt+F): the video bitrate that fills the discs exactly
    SpeedButton* SpeedButton3; // the globe: the version check
    SpeedButton* SpeedButton4; // copy the video bitrate in bit/s (Alt+B)
    SpeedButton* SpeedButton5; // copy the video bitrate in Kbit/s (Alt+K)
    QStatusBar* StatusBar1; // the status bar: "verzia" and the version

    // Handlers.
    void FormCreate(); // the first recompute, before the window shows
    void SpeedButton1Click(); // recompute and announce the result: Alt+V, and every edit that recomputes
    void ComboBox3Change(); // the video box's window colour, or red above the limit, as its text changes
    void ComboBox1KeyPress(char16_t& key); // parameter boxes: digits and Backspace only; Enter moves on and recomputes
    void ComboBox1Select(); // an entry chosen from a parameter box's list: recompute
    void BonusKeyPress(char16_t& key); // Enter recomputes and goes back to the film length; digits and Backspace only
    void ComboBox12KeyPress(char16_t& key); // the media box's keys: as the bonus box's
    void ComboBox12Change(); // the media box edited or an entry chosen: recompute
    void SpinEdit1Change(); // the disc count changed: recompute
    void Edit5KeyPress(char16_t& key); // Enter in the result box goes back to the film length, no recompute
    void SpeedButton2Click(); // Fit (Alt+F): a recompute that first writes the fitted video bitrate
    void SpeedButton3Click(); // the globe: ask the update server for a newer version
    void SpeedButton4Click(); // Alt+B: the video bitrate to the clipboard, bit/s
    void SpeedButton5Click(); // Alt+K: the video bitrate to the clipboard, Kbit/s

    // The folder of the running program, with its trailing separator.
    QString GetAppPath() const;

    // ComboBox1 ... ComboBox11, in the order of Parameter.
    QList<CompletingComboBox*> parameterBoxes() const;

    char decimalSeparator() const;

signals:
    // As each recompute begins, whichever handler starts it (a recompute may start inside another,
    // from the input it lets through).
    void recomputeStarted();

protected:
    bool event(QEvent* event) override;

private:
    void createControls();
    void wireHandlers();
    RecomputedControls recomputedControls();
    // The window's colours from the desktop's palette: its backgrounds, the video box's limit mark and
    // every text readable on its background. At start and whenever the desktop turns light or dark.
    void applyColours();
    void moveFocus(const std::function<void()>& move);
    void recompute();
    QString resultMessage() const;
    void announce(const QString& message);

    bool coloursPending_ = false; // a desktop palette change waits for every control to have it
    QString fillFigure_ = QStringLiteral("0"); // the fill percentage as the last recompute wrote it
    ScreenReaderWatch* screenReader_ = nullptr; // what the window does for a screen reader's user follows it

    Platform& platform_;
};

} // namespace morvellan
