// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_recompute.h"

#include "cycle/recompute_cycle.h"
#include "platform/platform.h"
#include "window/widgets/completing_combo_box.h"
#include "window/widgets/disc_count_spin_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/pie_gauge.h"
#include "window/widgets/readable_colours.h"
#include "window/widgets/speed_button.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace morvellan {

namespace {

// The bytes are read as UTF-8, the encoding toStdString writes in the readers below, so accented
// text passes through the cycle and back unchanged.
QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// The window's controls as the recompute cycle sees them, and the services it asks of the window.
class WindowFields final : public FieldState, public CycleServices {
public:
    // Keeps references only, so the controls and the platform must outlive the object; Recompute
    // and MarkVideoLimit each build one on the stack for a single call.
    WindowFields(const RecomputedControls& controls, Platform& platform)
        : c_(controls)
        , platform_(platform)
    {
    }

    std::string parameterText(Parameter box) const override { return comboBox(box)->text().toStdString(); }
    void setVideoText(const std::string& text) override { comboBox(Parameter::ComboBox3)->setTextByProgram(Q(text)); }
    void setVideoBackground(Colour colour) override { SetVideoBackground(c_, colour); }
    std::string bonusText() const override { return c_.bonus->text().toStdString(); }
    void setBonusText(const std::string& text) override { c_.bonus->setText(Q(text)); }
    std::string mediumText() const override { return c_.medium->text().toStdString(); }
    std::int32_t discCount() const override { return c_.discs->value(); }
    std::string resultText() const override { return c_.result->text().toStdString(); }
    void setResultText(const std::string& text) override { c_.result->setText(Q(text)); }
    void setResultColours(Colour background, Colour text) override
    {
        SetBoxBackground(c_.result, ColourOf(background));
        SetReadableTextColour(c_.result, ColourOf(text));
    }
    void setGaugeMaximum(std::int32_t maximum) override { c_.gauge->setMaximum(maximum); }
    void setGaugeForeColour(Colour colour) override
    {
        c_.gauge->setForeColour(ColourOf(colour));
        // Kept for setPercentage, which hands it to the gauge with the fill: the colour has to be
        // set first, or the fill goes out with the flag of an earlier colour, or with false if
        // none was set.
        overCapacity_ = colour == Colour::Red; // the pie turns red exactly when the project does not fit
    }
    void setGaugeProgress(std::int32_t progress) override { c_.gauge->setProgress(progress); }
    // The figure comes already formatted and is stored bare but shown with its sign: "87" leaves
    // "87" in fillFigure and "87%" on the label. The number drawn by the gauge is the separate
    // fill argument.
    void setPercentage(const std::string& figure, std::int32_t fill) override
    {
        *c_.fillFigure = Q(figure);
        c_.percentage->setText(Q(figure) + QLatin1Char('%'));
        c_.gauge->setFill(fill, overCapacity_); // the real fill, which the pie, full at most, does not show
    }
    void setTooltip(Tooltip which, const std::string& text) override
    {
        // Stays null for a value that has no case below, and the call after the switch does not
        // check it, so a new Tooltip value needs its own case here.
        QWidget* control = nullptr;
        switch (which) {
        case Tooltip::ComboBox3:
            control = comboBox(Parameter::ComboBox3);
            break;
        case Tooltip::ComboBox7:
            control = comboBox(Parameter::ComboBox7);
            break;
        case Tooltip::ComboBox9:
            control = comboBox(Parameter::ComboBox9);
            break;
        case Tooltip::SpeedButton4:
            control = c_.copyBits;
            break;
        case Tooltip::SpeedButton5:
            control = c_.copyKilobits;
            break;
        }
        control->setToolTip(Q(text));
    }
    // The request lives in the button's tag, not in this object, so it outlasts the call that set
    // it and a later recompute can still read it.
    int fitRequest() const override { return c_.fit->tag; }
    void setFitRequest(int tag) override { c_.fit->tag = tag; }

    void dispatchPendingEvents() override { platform_.dispatchPendingEvents(); }
    void pause(int milliseconds) override
    {
        if (c_.window->isVisible()) { // the pauses only let the user see the busy marker
            platform_.pause(milliseconds);
        }
    }
    void showWarning(const std::string& text) override { platform_.showWarning(Q(text)); }
    char decimalSeparator() const override { return DecimalSeparatorOf(*c_.window); }

private:
    // The enum's numeric value is the list index, so parameters must be filled in the order of
    // Parameter before any box is used.
    CompletingComboBox* comboBox(Parameter box) const { return c_.parameters[static_cast<int>(box)]; }

    const RecomputedControls& c_;
    Platform& platform_;
    bool overCapacity_ = false;
};

} // namespace

// Window and ButtonFace are looked up in the application palette at each call, so they follow the
// desktop's current theme; the other colours are fixed.
QColor ColourOf(Colour colour)
{
    switch (colour) {
    case Colour::Red:
        return QColor(255, 0, 0);
    case Colour::White:
        return Qt::white;
    case Colour::Black:
        return Qt::black;
    case Colour::Silver:
        return QColor(192, 192, 192);
    case Colour::Window:
        return QGuiApplication::palette().color(QPalette::Base);
    case Colour::ButtonFace:
        return QGuiApplication::palette().color(QPalette::Button);
    }
    // Reached only by a value outside the cases above.
    return Qt::black;
}

char DecimalSeparatorOf(const QWidget& window)
{
    const QString point = window.locale().decimalPoint();
    // The size is tested first, so an empty string is never indexed. A "," (0x2C) is returned as
    // it is, while the Arabic separator U+066B lies above 0x7F and gives ".".
    return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

void Recompute(const RecomputedControls& controls, Platform& platform)
{
    WindowFields fields(controls, platform);
    // The same object goes in twice, once as the fields and once as the services.
    SpeedButton1Click(fields, fields);
}

void MarkVideoLimit(const RecomputedControls& controls, Platform& platform)
{
    WindowFields fields(controls, platform);
    // This path takes the separator as a plain value and is handed no services.
    ComboBox3Change(fields, fields.decimalSeparator());
}

void SetVideoBackground(const RecomputedControls& controls, Colour colour)
{
    CompletingComboBox* video = controls.parameters[static_cast<int>(Parameter::ComboBox3)];
    SetBoxBackground(video, ColourOf(colour));
    // The line edit is a widget of its own inside the box, so it is coloured as well.
    SetBoxBackground(video->lineEdit(), ColourOf(colour));
}

} // namespace morvellan
