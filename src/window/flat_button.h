#pragma once

#include <QToolButton>

namespace morvellan {

// A flat button that never takes the keyboard focus, with its picture left of its caption.
// "&" in the caption marks the access key: Alt with that letter clicks it, in either case.
class FlatButton : public QToolButton {
    Q_OBJECT

public:
    FlatButton(const QString& caption, QWidget* parent = nullptr);

    int tag = 0; // free for the window's own use: the fit button keeps its pending request here
};

} // namespace morvellan
