// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "calc_f.h"
#include "completing_combo_box.h"
#include "disc_count_spin_box.h"
#include "keyed_line_edit.h"
#include "panel.h"
#include "pie_gauge.h"
#include "readable_colours.h"
#include "speed_button.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>

namespace morvellan {

namespace {

// An editable combo box says its name; its text is its value. (Qt's own interface names a combo box
// by its text on Linux, so that every box of the window would be "combo box 0".) Like Qt's, its
// children are the drop-down list and the text field, and it can open and close its list.
class AccessibleComboBox final : public QAccessibleWidget {
public:
    explicit AccessibleComboBox(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    int childCount() const override { return box()->lineEdit() != nullptr ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(box()->view());
        }
        if (index == 1 && box()->lineEdit() != nullptr) {
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        }
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr) {
            return -1;
        }
        if (child->object() == box()->view()) {
            return 0;
        }
        if (box()->lineEdit() != nullptr && child->object() == box()->lineEdit()) {
            return 1;
        }
        return -1;
    }

    // The box holds the keyboard focus for its text field, which is what a reader should read.
    QAccessibleInterface* focusChild() const override
    {
        return box()->lineEdit() != nullptr ? child(1) : QAccessibleWidget::focusChild();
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
        // the list is made on its first opening: asking the box for it would make it now
        const auto* list = box()->findChild<QAbstractItemView*>();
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
            if (box()->view()->isVisible()) {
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
};

// The pie as a progress indicator: its value is the fill percentage, 0 ... 100, read only.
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
        if (which == QAccessible::Value) {
            return QString::number(gauge()->percent()) + QLatin1Char('%');
        }
        return QAccessibleWidget::text(which);
    }

    QVariant currentValue() const override { return gauge()->percent(); }
    void setCurrentValue(const QVariant&) override {} // the recompute alone fills the pie
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    PieGauge* gauge() const { return static_cast<PieGauge*>(widget()); }
};

QAccessibleInterface* CreateInterface(const QString& className, QObject* object)
{
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String(CompletingComboBox::staticMetaObject.className())) {
        return new AccessibleComboBox(static_cast<CompletingComboBox*>(object));
    }
    if (className == QLatin1String(PieGauge::staticMetaObject.className())) {
        return new AccessibleGauge(static_cast<PieGauge*>(object));
    }
    if (className == QLatin1String(TCalculator::staticMetaObject.className())) {
        // a window, which readers announce by its title when it becomes active, not a mere area
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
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
        QAccessibleValueChangeEvent event(gauge, gauge->percent());
        QAccessible::updateAccessibility(&event);
    });
    QObject::connect(gauge, &PieGauge::percentChanged, announcement, [announcement] {
        if (QAccessible::isActive()) {
            announcement->start();
        }
    });
}

// A desktop that turns from light to dark, or back, while the tool runs: once every control has its
// new palette, the window's own backgrounds follow the desktop and every text is painted again.
class DesktopPaletteFollower final : public QObject {
public:
    explicit DesktopPaletteFollower(TCalculator& window)
        : QObject(&window)
        , window_(window)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange && !pending_) {
            pending_ = true;
            QMetaObject::invokeMethod(this, [this] { follow(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void setBackground(QWidget* widget, QPalette::ColorRole desktopRole)
    {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, QGuiApplication::palette().color(desktopRole));
        widget->setPalette(palette);
    }

    void follow()
    {
        pending_ = false;
        setBackground(&window_, QPalette::Button);      // the window lies in the button face
        setBackground(window_.Label2, QPalette::Light); // the percentage in the button highlight
        RepaintAllText(&window_);
        window_.update();
    }

    TCalculator& window_;
    bool pending_ = false;
};

} // namespace

void InstallAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void MakeAccessible(TCalculator& window)
{

    const std::pair<QWidget*, const char*> names[] = {
        {window.ComboBox1, "Dlzka videa (min)"},
        {window.ComboBox3, "Video (bit/s)"},
        {window.ComboBox2, "Audio 1 (kbit/s)"},
        {window.ComboBox4, "Audio 2 (kbit/s)"},
        {window.ComboBox5, "Audio 3 (kbit/s)"},
        {window.ComboBox6, "Menu 1 dlzka (sekund)"},
        {window.ComboBox7, "Menu 1 video (bit/s)"},
        {window.ComboBox8, "Menu 1 audio (kbit/s)"},
        {window.ComboBox11, "Menu 2 dlzka (sekund)"},
        {window.ComboBox9, "Menu 2 video (bit/s)"},
        {window.ComboBox10, "Menu 2 audio (kbit/s)"},
        {window.Bonus, "Bonus (MB)"},
        {window.Edit5, "Vysledok (MB)"},
        {window.PocetDVD, "Pocet DVD/CD"},
        {window.ComboBox12, "Medium (MB)"},
        {window.SpeedButton1, "Vypocet"},
        {window.SpeedButton2, "Dopasuj video do kapacity media"},
        {window.SpeedButton4, "Kopiruj video v bit/s do schranky"},
        {window.SpeedButton5, "Kopiruj video v kbit/s do schranky"},
        {window.SpeedButton3, "Hladaj novsiu verziu"},
        {window.Gauge1, "Zaplnenie media"},
    };
    for (const auto& [control, name] : names) {
        const QString text = QString::fromUtf8(name);
        control->setAccessibleName(text);
        // the text field inside a combo box or the spin box, where a reader may land, says the same
        if (QLineEdit* field = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
            field->setAccessibleName(text);
        }
    }
    for (Panel* panel : {window.Panel1, window.Panel3, window.Panel4}) {
        panel->setAccessibleName(panel->caption());
    }
    AnnounceGaugeValue(window.Gauge1);
    KeepAllTextReadable(&window);
    new DesktopPaletteFollower(window);
}

} // namespace morvellan
