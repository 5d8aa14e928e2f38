// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for the window tests of the platform layer.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

#include "look/message_box.h"

namespace gui_test {

// Delivers the event before returning, so results can be checked at once. `button` is the one that
// changed, `buttons` those held afterwards.
inline void SendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
                      Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Press(QWidget* w, QPoint local, Qt::MouseButton b = Qt::LeftButton) {
    SendMouse(w, QEvent::MouseButtonPress, local, w->mapToGlobal(local), b, b);
}

inline void Release(QWidget* w, QPoint local, Qt::MouseButton b = Qt::LeftButton) {
    // The released button no longer counts as held, hence NoButton for the set.
    SendMouse(w, QEvent::MouseButtonRelease, local, w->mapToGlobal(local), b, Qt::NoButton);
}

// Records message boxes for the life of the object.
class MessageBoxes {
public:
    MessageBoxes() {
        // The recorder keeps a pointer to this object, which must therefore not be copied or
        // moved.
        previous_ = look::SetMessageBoxRecorder(
            [this](look::MessageBoxKind kind, const std::string& text) { shown.emplace_back(kind, text); });
    }
    // Puts back the earlier recorder, so nested objects have to end in reverse order.
    ~MessageBoxes() { look::SetMessageBoxRecorder(std::move(previous_)); }
    std::vector<std::pair<look::MessageBoxKind, std::string>> shown;

private:
    look::MessageBoxRecorder previous_;
};

}  // namespace gui_test
