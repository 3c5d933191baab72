/*
 * The constructor does all the work; the Shift shortcut follows the caption given here, not a
 * later setText.
 */
#include "flat_button.h"

#include <QShortcut>

namespace morvellan {

FlatButton::FlatButton(const QString& caption, QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setText(caption);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    const QKeySequence mnemonic = QKeySequence::mnemonic(caption);
    // "&F" yields Alt+F, so Alt+Shift+F is added; without "&" there is nothing to add.
    if (!mnemonic.isEmpty()) {
        // Qt's mnemonic is Alt+letter; Alt+Shift+letter clicks it too
        auto* shifted = new QShortcut(QKeySequence(mnemonic[0].toCombined() | Qt::SHIFT), this);
        // Shows the press before clicked fires, like Qt's own mnemonic.
        connect(shifted, &QShortcut::activated, this, [this] { animateClick(); });
    }
}

} // namespace morvellan
