// SPDX-License-Identifier: GPL-3.0-or-later
// Long work seen from the window: the wait cursor, and work such as flashrom on a chip (seconds
// to a minute) done off the window's thread so that every window keeps drawing meanwhile.
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <chrono>
#include <future>
#include <utility>

namespace look {

// The wait cursor for as long as the object lives.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs `work` on a thread of its own and gives its answer; the window's thread meanwhile
// handles every event but the user's input, so no click acts before the answer is there.
// `work` must not touch the windows.
template <class Work>
auto RunOffWindowThread(Work work) -> decltype(work()) {
    auto answer = std::async(std::launch::async, std::move(work));
    while (answer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return answer.get();
}

// The same under the wait cursor.
template <class Work>
auto RunBusy(Work work) -> decltype(work()) {
    const WaitCursor busy;
    return RunOffWindowThread(std::move(work));
}

}  // namespace look
