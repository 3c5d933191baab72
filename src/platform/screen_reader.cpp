// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_reader.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

namespace morvellan {

namespace {

// Follows over D-Bus whether a screen reader is at work, from two sources: the desktop's setting,
// held by the launcher on the session bus, and the programs listening for focus events, listed by
// the registry on the accessibility bus. The launcher's coming starts both questions, and its
// answer with the bus address leads on to the registry. Signals from the two services then keep
// the state current. Answers arrive later through the event loop, so each carries the generation
// it was asked in and is dropped if the launcher has come or gone since.
const QString kLauncher = QStringLiteral("org.a11y.Bus");
const QString kLauncherPath = QStringLiteral("/org/a11y/bus");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kScreenReaderEnabled = QStringLiteral("ScreenReaderEnabled");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");

// A question that never starts the service it is put to: the tool leaves the desktop's accessibility
// bus and registry to the desktop.
QDBusMessage Question(const QString& service, const QString& path, const QString& interface, const QString& method)
{
    QDBusMessage question = QDBusMessage::createMethodCall(service, path, interface, method);
    question.setAutoStartService(false);
    return question;
}

// Whether a program listening for this AT-SPI event hears where the focus goes: "Focus:", the focused
// state's changes, or a whole class of events holding them ("Object:", "" for everything). The registry
// has the names as the listener gave them: "Object:StateChanged:Focused", "object:state-changed:focused".
bool HearsTheFocus(const QString& event)
{
    // "Object:StateChanged:Focused" and "object:state-changed:focused" both become object,
    // statechanged, focused. Empty parts at the end are dropped, so "object:" counts as the whole
    // class and "" leaves no parts at all; "window:activate" is refused.
    QStringList parts = event.toLower().remove(QLatin1Char('-')).split(QLatin1Char(':'));
    while (!parts.isEmpty() && parts.last().isEmpty()) {
        parts.removeLast();
    }
    if (parts.isEmpty() || parts.first() == QLatin1String("focus")) {
        return true;
    }
    return parts.first() == QLatin1String("object") &&
           (parts.size() == 1 || (parts.at(1) == QLatin1String("statechanged") &&
                                  (parts.size() == 2 || parts.at(2) == QLatin1String("focused"))));
}

} // namespace

ScreenReaderWatch::ScreenReaderWatch(QObject* parent)
    : QObject(parent)
    , session_(QDBusConnection::sessionBus())
{
    if (!session_.isConnected()) {
        return; // no desktop session to ask: no screen reader either
    }
    launcher_ = new QDBusServiceWatcher(
        kLauncher, session_, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration,
        this);
    connect(launcher_, &QDBusServiceWatcher::serviceRegistered, this, &ScreenReaderWatch::busCame);
    connect(launcher_, &QDBusServiceWatcher::serviceUnregistered, this, &ScreenReaderWatch::busWent);
    // This form of connect finds its slot by name at run time, so statusChanged must stay a slot
    // taking one QDBusMessage.
    session_.connect(kLauncher, kLauncherPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(statusChanged(QDBusMessage)));
    busCame(); // where the launcher runs already; the questions go unanswered where it does not
}

ScreenReaderWatch::~ScreenReaderWatch()
{
    // Qt keeps a named connection in a list of its own until it is disconnected by name, so it
    // would outlive this object. The watcher that uses the connection goes first.
    if (!accessibilityBusName_.isEmpty()) {
        delete registry_;
        QDBusConnection::disconnectFromBus(accessibilityBusName_);
    }
}

// Makes one change to the state and emits runsChanged only if runs() answers differently
// afterwards. Writes to setting_ and focusListeners_ go through here, or listeners to the signal
// would miss a change.
template <typename Change> void ScreenReaderWatch::changing(Change&& change)
{
    const bool before = runs();
    change();
    if (runs() != before) {
        emit runsChanged(runs());
    }
}

void ScreenReaderWatch::busCame()
{
    busWent(); // a launcher that came again has a new bus
    askSetting();
    auto* address = new QDBusPendingCallWatcher(
        session_.asyncCall(Question(kLauncher, kLauncherPath, kLauncher, QStringLiteral("GetAddress"))), this);
    // The generation is copied when the question is put, after busWent() has raised it, so the
    // answer can be compared with the one current on arrival.
    connect(address, &QDBusPendingCallWatcher::finished, this, [this, address, generation = generation_] {
        address->deleteLater();
        const QDBusMessage reply = address->reply();
        if (generation == generation_ && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            joinAccessibilityBus(reply.arguments().constFirst().toString());
        }
    });
}

void ScreenReaderWatch::busWent()
{
    // Raised before anything else, so that answers still under way from the old bus no longer
    // match.
    ++generation_;
    if (!accessibilityBusName_.isEmpty()) {
        delete registry_;
        registry_ = nullptr;
        QDBusConnection::disconnectFromBus(accessibilityBusName_);
        accessibilityBusName_.clear();
    }
    // Both sources are cleared in one change, so at most one signal comes of it.
    changing([this] {
        setting_ = false;
        focusListeners_.clear();
    });
}

void ScreenReaderWatch::askSetting()
{
    QDBusMessage get = Question(kLauncher, kLauncherPath, kProperties, QStringLiteral("Get"));
    get << kStatus << kScreenReaderEnabled;
    auto* answer = new QDBusPendingCallWatcher(session_.asyncCall(get), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer, generation = generation_] {
        answer->deleteLater();
        const QDBusMessage reply = answer->reply();
        if (generation == generation_ && reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            // Properties.Get wraps the value in a D-Bus variant, which has to be opened before the
            // boolean can be read.
            const bool on = reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
            changing([&] { setting_ = on; });
        }
    });
}

void ScreenReaderWatch::statusChanged(const QDBusMessage& signal)
{
    const QList<QVariant> arguments = signal.arguments();
    // PropertiesChanged carries the interface's name, the changed values and the names of
    // properties changed without their value.
    if (arguments.size() < 3 || arguments.at(0).toString() != kStatus) {
        return;
    }
    const QVariantMap changed = qdbus_cast<QVariantMap>(arguments.at(1));
    if (changed.contains(kScreenReaderEnabled)) {
        const bool on = changed.value(kScreenReaderEnabled).toBool();
        changing([&] { setting_ = on; });
    } else if (qdbus_cast<QStringList>(arguments.at(2)).contains(kScreenReaderEnabled)) {
        // Only the name was sent, so the new value has to be fetched.
        askSetting();
    }
}

void ScreenReaderWatch::joinAccessibilityBus(const QString& address)
{
    // The object's address and the generation keep the name unique: connectToBus hands back the
    // existing connection when a name is already taken. An object at 0x5a10 in generation 2 gets
    // "morvellan-screen-reader-5a10-2".
    accessibilityBusName_ = QStringLiteral("morvellan-screen-reader-%1-%2").arg(quintptr(this), 0, 16).arg(generation_);
    QDBusConnection bus = QDBusConnection::connectToBus(address, accessibilityBusName_);
    if (!bus.isConnected()) {
        // A failed connection is listed under its name too. The name is emptied because an empty
        // one means that no bus is joined.
        QDBusConnection::disconnectFromBus(accessibilityBusName_);
        accessibilityBusName_.clear();
        return;
    }
    // the registry, once it runs, tells each listener that comes and goes (one that quits or crashes too)
    registry_ = new QDBusServiceWatcher(kRegistry, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(registry_, &QDBusServiceWatcher::serviceRegistered, this, &ScreenReaderWatch::askListeners);
    for (const char* change : {"EventListenerRegistered", "EventListenerDeregistered"}) {
        bus.connect(kRegistry, kRegistryPath, kRegistry, QLatin1String(change), this,
                    SLOT(listenersChanged(QDBusMessage)));
    }
    // The registry may be running already, in which case no registration would be announced.
    askListeners();
}

void ScreenReaderWatch::listenersChanged(const QDBusMessage&)
{
    askListeners(); // a screen reader starting registers some thirty events at once: one answer counts
}

void ScreenReaderWatch::askListeners()
{
    if (accessibilityBusName_.isEmpty()) {
        return;
    }
    // Looks up the connection opened by joinAccessibilityBus() under this name; it opens no new
    // one.
    const QDBusConnection bus(accessibilityBusName_);
    auto* answer = new QDBusPendingCallWatcher(
        bus.asyncCall(Question(kRegistry, kRegistryPath, kRegistry, QStringLiteral("GetRegisteredEvents"))), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this, answer, generation = generation_] {
        answer->deleteLater();
        const QDBusMessage reply = answer->reply();
        if (generation != generation_ || reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return; // no registry yet: it is asked again when it comes
        }
        // A set, since a program has one entry for each event it registered and should count once.
        QSet<QString> listeners;
        const auto events = reply.arguments().constFirst().value<QDBusArgument>();
        // The answer is an array of pairs, the listener's bus name and the event, and must be read
        // in just this order.
        events.beginArray();
        while (!events.atEnd()) {
            QString listener;
            QString event;
            events.beginStructure();
            events >> listener >> event;
            events.endStructure();
            if (HearsTheFocus(event)) {
                listeners.insert(listener);
            }
        }
        events.endArray();
        // The whole set is replaced, so a listener that has gone drops out without being tracked
        // by itself.
        changing([&] { focusListeners_ = listeners; });
    });
}

} // namespace morvellan
