// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The accessible interfaces of the tool's own controls, as assistive technology (a screen reader
// through AT-SPI) reads them:
// - the combo boxes say their name, not their text, and their text is their value;
// - the pie is a progress indicator whose value is the project's real fill percentage, past 100 when
//   it does not fit, and whose description says whether it fits;
// - the bonus and the result box give their text as one run of attributes;
// - the window is one window, also inside the frame with the tool's own title strip.
// It knows the tool's boxes, pie and text boxes (window/widgets); the form and the frame it is told of.
// Cheap at start-up: one interface factory; the interfaces are made only when assistive technology
// asks for them.

#include <QAccessible>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace morvellan {

// Makes the tool's interfaces known to Qt's accessibility. Qt makes a control's interface while the
// control is being built, so this comes before the first control is created. FORM is the class of the
// tool's window: a window that readers announce by its title when it becomes active, or, inside a frame
// that carries the tool's own title strip, only that frame's main area, so that a reader meets one
// window, not a window inside a window.
void InstallAccessibleInterfaces(const QMetaObject& form);

// A frame that holds the form and is the window a reader meets (ReadAsTheWindow(Frame::staticMetaObject)),
// before the first such frame is made.
void ReadAsTheWindow(const QMetaObject& frame);

// Drops the interface Qt made for OBJECT while it was being built, when it is not the one the factory
// makes now: the next query makes that one.
void ForgetEarlyInterface(QObject* object, QAccessible::Role role,
                          const std::function<bool(QAccessibleInterface*)>& isOurs = {});

// The same for a text box the factory gives its own text interface.
void ForgetEarlyLineEditInterface(QLineEdit* box);

} // namespace morvellan
