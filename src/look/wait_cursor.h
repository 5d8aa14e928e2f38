// SPDX-License-Identifier: GPL-3.0-or-later
// The wait cursor for as long as the object lives: over a long piece of work on the window's
// thread, such as flashrom reading a chip.
#pragma once

#include <QCursor>
#include <QGuiApplication>

namespace look {

struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace look
