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
// Cheap at start-up: one interface factory; the interfaces are made only when assistive technology
// asks for them.

#include <QAccessible>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace morvellan {

// Makes the tool's interfaces known to Qt's accessibility. Qt makes a control's interface while the
// control is being built, so this comes before the first control is created.
void InstallAccessibleInterfaces();

// Drops the interface Qt made for OBJECT while it was being built, when it is not the one the factory
// makes now: the next query makes that one.
void ForgetEarlyInterface(QObject* object, QAccessible::Role role,
                          const std::function<bool(QAccessibleInterface*)>& isOurs = {});

// The same for a text box the factory gives its own text interface.
void ForgetEarlyLineEditInterface(QLineEdit* box);

// Never shown: it is there to be announced. Orca 43 speaks an object of the notification role when it
// is shown ("oznámenie" and its name), wherever the focus is.
class Announcer final : public QWidget {
public:
    explicit Announcer(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QLatin1String(kName));
        hide();
    }

    static constexpr const char* kName = "ScreenReaderAnnouncer";
    QString message;
};

} // namespace morvellan
