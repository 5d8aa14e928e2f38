// SPDX-License-Identifier: GPL-3.0-or-later
// What Qt's image readers and their libraries say while a picture is read: libjpeg's "Corrupt
// JPEG data", libtiff's and the plugins' warnings reach Qt's message handler, not the reader's
// error state. A ReaderMessages collects them on its own thread for as long as it lives (the
// handler is installed while any is alive and the one before is put back after); messages of
// other threads go on to the handler that was there.
#pragma once

#include <QString>
#include <QStringList>

namespace pictures {

class ReaderMessages {
public:
    ReaderMessages();
    ~ReaderMessages();
    ReaderMessages(const ReaderMessages&) = delete;
    ReaderMessages& operator=(const ReaderMessages&) = delete;

    // Every warning, critical and fatal message so far, in order.
    const QStringList& Texts() const { return texts_; }
    // The first message that tells of corrupt, cut or missing data; empty when none does.
    QString Damage() const;
    // The others.
    QStringList Notes() const;

    static bool TellsDamage(const QString& text);

private:
    friend struct ReaderMessagesHandler;
    QStringList texts_;
    ReaderMessages* outer_ = nullptr;
};

}  // namespace pictures
