// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/reader_messages.h"

#include <QtGlobal>
#include <cstdio>
#include <mutex>

namespace pictures {

namespace {

std::mutex g_lock;
// Collectors alive on all threads together: going from 0 to 1 installs the handler, and going back
// to 0 removes it.
int g_alive = 0;
QtMessageHandler g_previous = nullptr;
// The innermost collector of this thread; null on a thread that has none, whose messages are
// passed on.
thread_local ReaderMessages* t_current = nullptr;

}  // namespace

struct ReaderMessagesHandler {
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        // Debug and info messages are passed on even on a collecting thread, so they can never
        // count as damage.
        if (t_current && type != QtDebugMsg && type != QtInfoMsg) {
            t_current->texts_.push_back(text.trimmed());
            return;
        }
        if (g_previous) {
            g_previous(type, context, text);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    }
};

ReaderMessages::ReaderMessages() {
    const std::lock_guard<std::mutex> lock(g_lock);
    // Only the first collector installs. A second would get Handle itself back as the previous
    // handler, and Handle would then call itself without end.
    if (g_alive++ == 0) g_previous = qInstallMessageHandler(&ReaderMessagesHandler::Handle);
    // Collectors on one thread nest like a stack: the inner one takes the messages until it dies.
    // They must therefore be destroyed on their own thread, in reverse order.
    outer_ = t_current;
    t_current = this;
}

ReaderMessages::~ReaderMessages() {
    const std::lock_guard<std::mutex> lock(g_lock);
    t_current = outer_;
    if (--g_alive == 0) {
        // g_previous stays: a message of another thread may still be on its way to it.
        qInstallMessageHandler(g_previous);
    }
}

bool ReaderMessages::TellsDamage(const QString& text) {
    // The words libjpeg, libpng, libtiff, giflib, libwebp and Qt's own readers use for a
    // picture whose data is broken or ends early.
    static const char* const kWords[] = {
        "corrupt",    "premature",   "truncat",      "missing",    "unexpected end", "end of file",
        "eof",        "incomplete",  "too short",    "short read", "damaged",        "invalid",
        "not enough", "out of data", "extraneous",   "bogus",      "broken",         "bad ",
        "read error", "cannot read", "can not read", "failed",     "not parsed",     "wasn't parsed",
    };
    // The words are matched as lower-case substrings, so "Corrupt JPEG data" is caught by
    // "corrupt".
    const QString lower = text.toLower();
    for (const char* word : kWords)
        if (lower.contains(QLatin1String(word))) return true;
    return false;
}

QString ReaderMessages::Damage() const {
    for (const QString& text : texts_)
        if (TellsDamage(text)) return text;
    return {};
}

// Leaves out every damage message, while Damage() gives only the first; a second one is found in
// Texts() alone.
QStringList ReaderMessages::Notes() const {
    QStringList notes;
    for (const QString& text : texts_)
        if (!TellsDamage(text) && !text.isEmpty()) notes.push_back(text);
    return notes;
}

}  // namespace pictures
