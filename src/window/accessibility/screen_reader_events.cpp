// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_reader_events.h"

#include "accessible_interfaces.h"
#include "platform/screen_reader.h"
#include "window/widgets/pie_gauge.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace morvellan {

namespace {

// One reading of a box's text when the focus moves to it. Qt selects the text of the box the focus
// comes to and clears the selection of the box it leaves before it tells a reader of the move, and
// Orca speaks both ("4460 vybrané", "Text unselected.") on top of the box it then announces with its
// text. While a screen reader runs, those two selection changes are kept from it; what a user sees,
// the selected text, is the same.
class QuietFocusMoves final : public QObject {
public:
    explicit QuietFocusMoves(ScreenReaderWatch& reader)
        : QObject(&reader)
    {
        connect(&reader, &ScreenReaderWatch::runsChanged, this, &QuietFocusMoves::follow);
        follow(reader.runs());
    }
    ~QuietFocusMoves() override { follow(false); }

    void follow(bool active)
    {
        if (active && current_ == nullptr) {
            current_ = this;
            previous_ = QAccessible::installUpdateHandler(&QuietFocusMoves::update);
            qApp->installEventFilter(this);
        } else if (!active && current_ == this) {
            qApp->removeEventFilter(this);
            QAccessible::installUpdateHandler(previous_);
            current_ = nullptr;
        }
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && object->isWidgetType() &&
            !moving_) {
            moving_ = true;
            // until the reader is told where the focus went, and at the latest once the move is over
            QTimer::singleShot(0, this, [this] { moving_ = false; });
        }
        return false;
    }

private:
    static void update(QAccessibleEvent* event)
    {
        QuietFocusMoves* self = current_;
        if (self == nullptr) { // left installed by another handler that had come after ours: Qt's own way
            QAccessible::installUpdateHandler(nullptr);
            QAccessible::updateAccessibility(event);
            return;
        }
        if (self->moving_ && event->type() == QAccessible::TextSelectionChanged &&
            qobject_cast<QLineEdit*>(event->object()) != nullptr) {
            return;
        }
        if (event->type() == QAccessible::Focus) {
            self->moving_ = false;
        }
        // on to the reader, the way Qt sends it without a handler of ours
        QAccessible::installUpdateHandler(self->previous_);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(&QuietFocusMoves::update);
    }

    static inline QuietFocusMoves* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
    bool moving_ = false;
};

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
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

class AccessibleAnnouncer final : public QAccessibleWidget {
public:
    explicit AccessibleAnnouncer(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? static_cast<Announcer*>(widget())->message : QAccessibleWidget::text(which);
    }
};

QAccessibleInterface* CreateAnnouncerInterface(const QString&, QObject* object)
{
    auto* announcer = object != nullptr && object->isWidgetType() ? dynamic_cast<Announcer*>(object) : nullptr;
    return announcer != nullptr ? new AccessibleAnnouncer(announcer) : nullptr;
}
#endif

} // namespace

void AnnounceToScreenReader(QWidget& window, const QString& message)
{
    if (!QAccessible::isActive() || message.isEmpty()) {
        return;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window, message); // polite
    QAccessible::updateAccessibility(&announcement);
#else
    // (findChild<Announcer*> would find any widget: the class has no meta-object of its own)
    auto* announcer = dynamic_cast<Announcer*>(
        window.findChild<QWidget*>(QLatin1String(Announcer::kName), Qt::FindDirectChildrenOnly));
    if (announcer == nullptr) {
        static const bool known = [] {
            QAccessible::installFactory(CreateAnnouncerInterface);
            return true;
        }();
        Q_UNUSED(known);
        announcer = new Announcer(&window);
        // Qt may have made the widget's interface while it was still a plain QWidget being built: made
        // again, it is the notification's
        ForgetEarlyInterface(announcer, QAccessible::Notification);
    }
    announcer->message = message;
    // the new name first, so that a reader's cache of the old one is refreshed
    QAccessibleEvent renamed(announcer, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
#endif
}

void AnnounceGaugeValue(PieGauge* gauge)
{
    auto* announcement = new QTimer(gauge);
    announcement->setSingleShot(true);
    announcement->setInterval(0);
    QObject::connect(announcement, &QTimer::timeout, gauge, [gauge] {
        QAccessibleValueChangeEvent event(gauge, gauge->fill());
        QAccessible::updateAccessibility(&event);
    });
    const auto announce = [announcement] {
        if (QAccessible::isActive()) {
            announcement->start();
        }
    };
    QObject::connect(gauge, &PieGauge::percentChanged, announcement, announce);
    QObject::connect(gauge, &PieGauge::fillChanged, announcement, announce);
}

void KeepFocusMovesQuiet(ScreenReaderWatch& reader)
{
    new QuietFocusMoves(reader);
}

} // namespace morvellan
