// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_interfaces.h"

#include "window/widgets/completing_combo_box.h"
#include "window/widgets/keyed_line_edit.h"
#include "window/widgets/pie_gauge.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QLineEdit>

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
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return {QAccessible::Attribute::Custom};
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom) {
            return {};
        }
        return QVariant::fromValue(QHash<QString, QString>{{QStringLiteral("valuetext"), text(QAccessible::Value)}});
    }
#endif

    int childCount() const override
    {
        return int(parts().size());
    }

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
    QComboBox* box() const
    {
        return static_cast<QComboBox*>(widget());
    }
    QAbstractItemView* madeList() const
    {
        return box()->findChild<QAbstractItemView*>();
    }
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
    void setCurrentValue(const QVariant&) override { } // the recompute alone fills the pie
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

    void scrollToSubstring(int, int) override { } // the whole figure always shows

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

// The class names of the form and of the frames read as the window, as Qt hands them to the factory.
QString& FormClass()
{
    static QString name;
    return name;
}

QStringList& WindowClasses()
{
    static QStringList names;
    return names;
}

QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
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
    if (className == FormClass()) {
        return new AccessibleForm(static_cast<QWidget*>(object));
    }
    if (WindowClasses().contains(className)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window); // the window the reader meets
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces(const QMetaObject& form)
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    Q_UNUSED(installed);
    FormClass() = QLatin1String(form.className());
}

void ReadAsTheWindow(const QMetaObject& frame)
{
    const QString name = QLatin1String(frame.className());
    if (!WindowClasses().contains(name)) {
        WindowClasses() << name;
    }
}

void ForgetEarlyInterface(QObject* object, QAccessible::Role role,
                          const std::function<bool(QAccessibleInterface*)>& isOurs)
{
    // (Qt makes them for its own events while a control is built, with or without a reader listening)
    QAccessibleInterface* early = QAccessible::queryAccessibleInterface(object);
    if (early != nullptr && (early->role() != role || (isOurs && !isOurs(early)))) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(early));
    }
}

void ForgetEarlyLineEditInterface(QLineEdit* box)
{
    ForgetEarlyInterface(box, QAccessible::EditableText,
                         [](QAccessibleInterface* face) { return dynamic_cast<AccessibleLineEdit*>(face) != nullptr; });
}

} // namespace morvellan
