// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The modal dialogs: a warning, a confirmation, a plain message and the top-level error report, each
// over the window it belongs to and centred on that window's screen.

#include "application.h"
#include "platform.h"
#include "repeated_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

namespace morvellan {

namespace {

// The window a dialog belongs to, so that it opens over it (a compositor places it there) and goes
// with it: the active window, or else the program's visible window.
QWidget* DialogOwner()
{
    if (QWidget* active = QApplication::activeWindow();
        active != nullptr && qobject_cast<QDialog*>(active) == nullptr) {
        return active;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window) == nullptr && !(window->windowType() & Qt::Popup)) {
            return window;
        }
    }
    return nullptr;
}

// centred on the screen its window is on (with two monitors, not on the other one)
void CentreOnItsWindowsScreen(QMessageBox& box)
{
    box.adjustSize();
    const QWidget* owner = box.parentWidget();
    CentreOnScreen(box, owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen());
}

// QMessageBox answers Escape and the title-bar close with its escape button; the confirmation must
// tell the two apart (Escape says No, closing the window says Cancel), so it keeps its own answer.
class ConfirmationBox : public QMessageBox {
public:
    ConfirmationBox(const QString& text)
        : QMessageBox(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton, DialogOwner())
    {
        yes_ = addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
        no_ = addButton(QStringLiteral("&No"), QMessageBox::NoRole);
        setDefaultButton(yes_);
        setEscapeButton(no_);
    }

    DialogAnswer answer() const
    {
        if (closedFromTitleBar_) {
            return DialogAnswer::Cancel;
        }
        return clickedButton() == yes_ ? DialogAnswer::Yes : DialogAnswer::No;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedFromTitleBar_ = clickedButton() == nullptr;
        QMessageBox::closeEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape) {
            no_->click();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

private:
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    bool closedFromTitleBar_ = false;
};

void ShowSimpleBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, DialogOwner());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    const RepeatedKeysIgnored fresh;
    CentreOnItsWindowsScreen(box);
    box.exec();
}

} // namespace

void Platform::showWarning(const QString& text)
{
    ShowSimpleBox(QMessageBox::Warning, QStringLiteral("Warning"), text);
}

DialogAnswer Platform::askConfirmation(const QString& text)
{
    ConfirmationBox box(text);
    const RepeatedKeysIgnored fresh;
    CentreOnItsWindowsScreen(box);
    box.exec();
    return box.answer();
}

void Platform::showMessage(const QString& text)
{
    ShowSimpleBox(QMessageBox::NoIcon, ApplicationTitle(), text);
}

void Platform::showError(const QString& text)
{
    ShowSimpleBox(QMessageBox::Critical, ApplicationTitle(), ErrorReportText(text));
}

QString ErrorReportText(const QString& failure)
{
    if (!failure.isEmpty() && failure.back() > QLatin1Char('.')) {
        return failure + QLatin1Char('.');
    }
    return failure;
}

} // namespace morvellan
