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

// The tool's one window. Its controls carry all the state; the handlers, named after the first
// control they serve and the event, carry all the work. This file's .cpp wires the handlers and holds
// them; the controls are made in controls_table.cpp, the window placed by placement.cpp and the controls
// bound to the recompute cycle in window_recompute.cpp; the results are worded for a screen reader in
// window/accessibility/spoken_results.cpp.
class TCalculator : public QWidget {
    Q_OBJECT

public:
    explicit TCalculator(Platform& platform, QWidget* parent = nullptr);

    Panel* Panel1;
    Panel* Panel2;
    Panel* Panel3;
    Panel* Panel4;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label16;
    QLabel* Label17;
    QLabel* Label18;
    CompletingComboBox* ComboBox1;
    CompletingComboBox* ComboBox2;
    CompletingComboBox* ComboBox3;
    CompletingComboBox* ComboBox4;
    CompletingComboBox* ComboBox5;
    CompletingComboBox* ComboBox6;
    CompletingComboBox* ComboBox7;
    CompletingComboBox* ComboBox8;
    CompletingComboBox* ComboBox9;
    CompletingComboBox* ComboBox10;
    CompletingComboBox* ComboBox11;
    CompletingComboBox* ComboBox12;
    KeyedLineEdit* Bonus;
    KeyedLineEdit* Edit5;
    DiscCountSpinBox* PocetDVD;
    PieGauge* Gauge1;
    SpeedButton* SpeedButton1;
    SpeedButton* SpeedButton2;
    SpeedButton* SpeedButton3;
    SpeedButton* SpeedButton4;
    SpeedButton* SpeedButton5;
    QStatusBar* StatusBar1;

    // Handlers.
    void FormCreate();
    void SpeedButton1Click();
    void ComboBox3Change();
    void ComboBox1KeyPress(char16_t& key);
    void ComboBox1Select();
    void BonusKeyPress(char16_t& key);
    void ComboBox12KeyPress(char16_t& key);
    void ComboBox12Change();
    void SpinEdit1Change();
    void Edit5KeyPress(char16_t& key);
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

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

    Platform& platform_;
};

} // namespace morvellan
