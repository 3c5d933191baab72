// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readable_colours.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace morvellan {

namespace {

const char* const kWantedTextColour = "morvellanWantedTextColour"; // the fixed colour a control was given
const char* const kRepainted = "morvellanTextRepainted"; // the desktop's text colour was replaced by a variant
constexpr double kReadableContrast = 4.5; // the WCAG AA figure for normal text

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor WantedTextColour(const QWidget* control)
{
    const QVariant wanted = control->property(kWantedTextColour);
    if (wanted.isValid()) {
        return wanted.value<QColor>();
    }
    return QApplication::palette(control).color(control->foregroundRole());
}

void PaintText(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    const QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::Text, control->foregroundRole()};
    if (std::all_of(std::begin(roles), std::end(roles), [&](auto role) { return palette.color(role) == colour; })) {
        return;
    }
    for (const QPalette::ColorRole role : roles) {
        palette.setColor(role, colour);
    }
    control->setPalette(palette);
}

// The relative luminance of a colour (0 black ... 1 white) and the contrast ratio of two (1 ... 21).
double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A palette whose window text is lighter than its window.
bool IsDarkPalette(const QPalette& palette)
{
    return RelativeLuminance(palette.color(QPalette::WindowText)) > RelativeLuminance(palette.color(QPalette::Window));
}

// The colour of the same hue and saturation nearest in lightness to wanted that reaches the readable
// contrast against background; wanted itself when it already does.
QColor ReadableVariant(const QColor& wanted, const QColor& background)
{
    if (ContrastRatio(wanted, background) >= kReadableContrast) {
        return wanted;
    }
    const QColor hsl = wanted.toHsl();
    const int hue = hsl.hslHue(); // -1 for a grey
    const int saturation = hsl.hslSaturation();
    const int lightness = hsl.lightness();
    // step away from the wanted lightness, both ways, until a variant reads; white and black always do
    for (int step = 1; step <= 255; ++step) {
        for (const int candidate : {lightness + step, lightness - step}) {
            if (candidate < 0 || candidate > 255) {
                continue;
            }
            const QColor variant = QColor::fromHsl(hue, saturation, candidate).toRgb();
            if (ContrastRatio(variant, background) >= kReadableContrast) {
                return variant;
            }
        }
    }
    return RelativeLuminance(background) > 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

// Paints the control's text (its fixed colour, or the desktop's) readable against its present
// background. On a light desktop palette a control keeps its colours, or gets back the ones it had
// before the desktop was dark.
void KeepTextReadable(QWidget* control)
{
    const bool dark = IsDarkPalette(QGuiApplication::palette());
    const QVariant wanted = control->property(kWantedTextColour);
    if (!dark && !wanted.isValid() && !control->property(kRepainted).toBool()) {
        return; // the light desktop's own colours, untouched
    }
    const QColor colour = WantedTextColour(control);
    const QColor painted = dark ? ReadableVariant(colour, control->palette().color(control->backgroundRole())) : colour;
    if (!wanted.isValid() && painted != colour) {
        control->setProperty(kRepainted, true);
    }
    PaintText(control, painted);
}

} // namespace

QColor ReadableOn(const QColor& wanted, const QColor& background)
{
    return IsDarkPalette(QGuiApplication::palette()) ? ReadableVariant(wanted, background) : wanted;
}

void SetReadableTextColour(QWidget* control, const QColor& wanted)
{
    control->setProperty(kWantedTextColour, wanted);
    PaintText(control, ReadableOn(wanted, control->palette().color(control->backgroundRole())));
}

void SetBoxBackground(QWidget* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
    KeepTextReadable(box);
}

void RepaintAllText(QWidget* window)
{
    KeepTextReadable(window);
    for (QWidget* control : window->findChildren<QWidget*>()) {
        KeepTextReadable(control);
    }
}

} // namespace morvellan
