// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a screen reader runs on the desktop, as AT-SPI tells it, followed while the tool runs.
//
// Not what Qt calls assistive technology being active (QAccessible::isActive()). Qt turns that on for
// the desktop's accessibility switch (AT-SPI's IsEnabled), which stays on for anyone who once ran a
// screen reader or turned the switch on in the desktop's settings, and from Qt 6.8 as soon as the
// accessibility registry runs, which every GNOME, Xfce, Cinnamon and MATE session starts. Neither means
// that anyone listens to what the window says. A screen reader runs when:
// - the desktop says so: AT-SPI's ScreenReaderEnabled on the session bus (org.a11y.Status), set by
//   the desktop's screen-reader setting, with which GNOME starts and stops Orca; or
// - a program on the accessibility bus listens for where the focus goes, as every screen reader does
//   and Orca started by hand does (Orca sets IsEnabled, never ScreenReaderEnabled): the registry's
//   event listeners.

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>

class QDBusMessage;
class QDBusServiceWatcher;

namespace morvellan {

class ScreenReaderWatch final : public QObject {
    Q_OBJECT

public:
    // Asks the desktop without waiting for its answer: until it comes, no screen reader runs. Never
    // starts the accessibility bus or its registry where the desktop has not.
    explicit ScreenReaderWatch(QObject* parent);
    ~ScreenReaderWatch() override;
    ScreenReaderWatch(const ScreenReaderWatch&) = delete;
    ScreenReaderWatch& operator=(const ScreenReaderWatch&) = delete;

    bool runs() const { return setting_ || !focusListeners_.isEmpty(); }

signals:
    void runsChanged(bool runs);

private slots:
    void statusChanged(const QDBusMessage& signal);
    void listenersChanged(const QDBusMessage& signal);

private:
    void busCame();
    void busWent();
    void askSetting();
    void joinAccessibilityBus(const QString& address);
    void askListeners();
    template <typename Change> void changing(Change&& change);

    QDBusConnection session_;
    QDBusServiceWatcher* launcher_ = nullptr; // the accessibility bus's launcher on the session bus
    QString accessibilityBusName_; // of this watch's own connection to that bus, while it has one
    QDBusServiceWatcher* registry_ = nullptr;
    bool setting_ = false; // ScreenReaderEnabled
    QSet<QString> focusListeners_; // the programs on the accessibility bus that listen for the focus
    quint64 generation_ = 0; // a new bus makes the answers to questions put on the old one stale
};

} // namespace morvellan
