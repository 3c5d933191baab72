// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "calc_f.h"
#include "client_side_frame.h"
#include "completing_combo_box.h"
#include "disc_count_spin_box.h"
#include "keyed_line_edit.h"
#include "panel.h"
#include "pie_gauge.h"
#include "speed_button.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

#include <functional>

namespace morvellan {

namespace {

// An editable combo box says its name; its text is its value. (Qt's own interface names a combo box
// by its text on Linux, so that every box of the window would be "combo box 0".) Its children are the
// text field and, once it has been made, the drop-down list; it can open and close its list. The list
// is made on its first opening: asking the box for it would make it now, for each of the 12 boxes a
// reader walks through.
class AccessibleComboBox final : public QAccessibleWidget
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    ,
                                   public QAccessibleAttributesInterface
#endif
{
public:
    explicit AccessibleComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The text as the "valuetext" attribute too: Orca 48 reads an editable box's value from it, or else
    // from a text field it does not recognise in Qt 6.8's, and then says the box's name a second time.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::AttributesInterface) {
            return static_cast<QAccessibleAttributesInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QList<QAccessible::Attribute> attributeKeys() const override { return {QAccessible::Attribute::Custom}; }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom) {
            return {};
        }
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), text(QAccessible::Value)}});
    }
#endif

    int childCount() const override { return int(parts().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QObject*> made = parts();
        return index >= 0 && index < made.size() ? QAccessible::queryAccessibleInterface(made.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child != nullptr ? int(parts().indexOf(child->object())) : -1;
    }

    // The box holds the keyboard focus for its text field, which is what a reader should read.
    QAccessibleInterface* focusChild() const override
    {
        return box()->lineEdit() != nullptr ? child(0) : QAccessibleWidget::focusChild();
    }

    QString text(QAccessible::Text which) const override
    {
        switch (which) {
        case QAccessible::Name:
            return box()->accessibleName().isEmpty() ? box()->currentText() : box()->accessibleName();
        case QAccessible::Value:
            return box()->lineEdit() != nullptr ? box()->lineEdit()->text() : box()->currentText();
        default:
            return QAccessibleWidget::text(which); // the tooltip is the description
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = box()->isEditable();
        state.expandable = true;
        const QAbstractItemView* list = madeList();
        state.expanded = list != nullptr && list->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
    }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction()) {
            if (const QAbstractItemView* list = madeList(); list != nullptr && list->isVisible()) {
                box()->hidePopup();
            } else {
                box()->showPopup();
            }
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        return action == showMenuAction() || action == pressAction() ? QStringList()
                                                                      : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QAbstractItemView* madeList() const { return box()->findChild<QAbstractItemView*>(); }
    QList<QObject*> parts() const
    {
        QList<QObject*> made;
        if (box()->lineEdit() != nullptr) {
            made << box()->lineEdit();
        }
        if (QAbstractItemView* list = madeList()) {
            made << list;
        }
        return made;
    }
};

// The pie as a progress indicator: its value is the project's fill percentage, read only. The pie shows
// at most a full disc; its value is the real fill, over 100 when the project does not fit, and its
// description says whether it fits.
class AccessibleGauge final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleGauge(PieGauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        switch (which) {
        case QAccessible::Value:
            return QString::number(gauge()->fill()) + QLatin1Char('%');
        case QAccessible::Description:
            return gauge()->overCapacity() ? QStringLiteral("Projekt sa nezmestí na disky")
                                           : QStringLiteral("Projekt sa zmestí na disky");
        default:
            return QAccessibleWidget::text(which);
        }
    }

    QVariant currentValue() const override { return gauge()->fill(); }
    void setCurrentValue(const QVariant&) override {} // the recompute alone fills the pie
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    PieGauge* gauge() const { return static_cast<PieGauge*>(widget()); }
};

// The bonus and the result box. Their text is one run of attributes from the first character to the
// last: Qt's own line edit reports an empty run, after which Orca reads the text without its last
// character (the bonus "0" as nothing, the result 4010 as "401").
class AccessibleLineEdit final : public QAccessibleWidget,
                                 public QAccessibleTextInterface,
                                 public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::EditableTextInterface && !box()->isReadOnly()) {
            return static_cast<QAccessibleEditableTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Value) {
            return box()->text();
        }
        return QAccessibleWidget::text(which);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int start, int end) override { box()->setSelection(start, end - start); }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return int(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString text = box()->text();
        if (offset < 0 || offset >= text.size()) {
            return {};
        }
        const QFontMetrics metrics = box()->fontMetrics();
        const QRect area = box()->contentsRect().marginsRemoved(box()->textMargins());
        const QPoint topLeft(area.left() + kHorizontalMargin + metrics.horizontalAdvance(text.left(offset)),
                             area.center().y() - metrics.height() / 2);
        return {box()->mapToGlobal(topLeft), QSize(metrics.horizontalAdvance(text.at(offset)), metrics.height())};
    }

    int offsetAtPoint(const QPoint& point) const override
    {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }

    void scrollToSubstring(int, int) override {} // the whole figure always shows

    // Editing by assistive technology, like typing: the text a box takes is its own to judge afterwards.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override
    {
        box()->setText(box()->text().replace(start, end - start, text));
    }

    QString attributes(int offset, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        if (offset < 0 || offset > *end) {
            *start = *end = -1;
        }
        return QString();
    }

private:
    static constexpr int kHorizontalMargin = 2; // QLineEdit's own, between its frame and its text

    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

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

// The form: a window, which readers announce by its title when it becomes active; inside the frame
// that carries the tool's own title strip it is only the window's main area, so that a reader meets one
// window, not a window inside a window.
class AccessibleForm final : public QAccessibleWidget {
public:
    explicit AccessibleForm(QWidget* form)
        : QAccessibleWidget(form, QAccessible::Window)
    {
    }

    QAccessible::Role role() const override { return widget()->isWindow() ? QAccessible::Window : QAccessible::Client; }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (auto* announcer = dynamic_cast<Announcer*>(object)) {
        return new AccessibleAnnouncer(announcer);
    }
    if (className == QLatin1String(KeyedLineEdit::staticMetaObject.className())) {
        return new AccessibleLineEdit(static_cast<QLineEdit*>(object));
    }
    if (className == QLatin1String(CompletingComboBox::staticMetaObject.className())) {
        return new AccessibleComboBox(static_cast<CompletingComboBox*>(object));
    }
    if (className == QLatin1String(PieGauge::staticMetaObject.className())) {
        return new AccessibleGauge(static_cast<PieGauge*>(object));
    }
    if (className == QLatin1String(TCalculator::staticMetaObject.className())) {
        return new AccessibleForm(static_cast<QWidget*>(object));
    }
    if (className == QLatin1String(ClientSideFrame::staticMetaObject.className())) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window); // the window the reader meets
    }
    return nullptr;
}

// A recompute steps the pie through every percentage on its way; the reader hears the one it ends at,
// once the cycle is over.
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

// While assistive technology is active the buttons are tab stops too, so that a screen reader's user
// reaches them, hears their names and presses them with the space bar; for everyone else they never
// take the focus, and the tab order stays the boxes' alone. Followed when a screen reader starts or
// stops while the tool runs.
class ButtonsForAssistiveTechnology final : public QObject, public QAccessible::ActivationObserver {
public:
    explicit ButtonsForAssistiveTechnology(TCalculator& window)
        : QObject(&window)
        , window_(window)
    {
        QAccessible::installActivationObserver(this);
        accessibilityActiveChanged(QAccessible::isActive());
    }
    ~ButtonsForAssistiveTechnology() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool active) override
    {
        for (SpeedButton* button : {window_.SpeedButton1, window_.SpeedButton2, window_.SpeedButton3,
                                    window_.SpeedButton4, window_.SpeedButton5}) {
            button->setFocusPolicy(active ? Qt::TabFocus : Qt::NoFocus);
        }
    }

private:
    TCalculator& window_;
};

// One reading of a box's text when the focus moves to it. Qt selects the text of the box the focus
// comes to and clears the selection of the box it leaves before it tells a reader of the move, and
// Orca speaks both ("4460 vybrané", "Text unselected.") on top of the box it then announces with its
// text. While assistive technology is active, those two selection changes are kept from it; what a
// user sees, the selected text, is the same.
class QuietFocusMoves final : public QObject, public QAccessible::ActivationObserver {
public:
    explicit QuietFocusMoves(QObject* parent)
        : QObject(parent)
    {
        QAccessible::installActivationObserver(this);
        accessibilityActiveChanged(QAccessible::isActive());
    }
    ~QuietFocusMoves() override
    {
        QAccessible::removeActivationObserver(this);
        accessibilityActiveChanged(false);
    }

    void accessibilityActiveChanged(bool active) override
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

// Drops the interface Qt made for OBJECT while it was being built, when it is not the one the factory
// makes now: the next query makes that one.
void ForgetEarlyInterface(QObject* object, QAccessible::Role role,
                          const std::function<bool(QAccessibleInterface*)>& isOurs = {})
{
    // (Qt makes them for its own events while a control is built, with or without a reader listening)
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(object);
    if (early != nullptr && (early->role() != role || (isOurs && !isOurs(early)))) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void AnnounceToScreenReader(TCalculator& window, const QString& message)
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

void MakeAccessible(TCalculator& window)
{
    // Qt may have made a plain line edit's interface for these while they were being built.
    for (QLineEdit* box : {static_cast<QLineEdit*>(window.Bonus), static_cast<QLineEdit*>(window.Edit5)}) {
        ForgetEarlyInterface(box, QAccessible::EditableText, [](QAccessibleInterface* face) {
            return dynamic_cast<AccessibleLineEdit*>(face) != nullptr;
        });
    }

    // a reader that lands on the text field inside a combo box or the spin box hears the control's name
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (control->accessibleName().isEmpty() || qobject_cast<QLineEdit*>(control) != nullptr) {
            continue;
        }
        if (QLineEdit* field = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            field->setAccessibleName(control->accessibleName());
        }
    }
    for (Panel* panel : {window.Panel1, window.Panel3, window.Panel4}) {
        panel->setAccessibleName(panel->caption());
    }
    AnnounceGaugeValue(window.Gauge1);
    new ButtonsForAssistiveTechnology(window);
    new QuietFocusMoves(&window);
}

} // namespace morvellan
