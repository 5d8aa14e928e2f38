// SPDX-License-Identifier: GPL-3.0-or-later
// The readers' messages are taken on the reading thread only, for as long as the read lasts;
// the handler that was there gets everything else and is put back after.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <thread>

#include "pictures/reader_messages.h"

namespace {

// Global because a Qt message handler is a plain function and cannot carry state of its own.
QStringList g_elsewhere;
void Elsewhere(QtMsgType, const QMessageLogContext&, const QString& text) { g_elsewhere.push_back(text); }

TEST(ReaderMessages, TakesTheReadingThreadsWarningsAndPutsTheHandlerBack) {
    g_elsewhere.clear();
    const QtMessageHandler before = qInstallMessageHandler(&Elsewhere);
    {
        pictures::ReaderMessages outer;
        qWarning("Corrupt JPEG data: premature end of data segment");
        {
            // While the inner one lives it takes the messages, and the outer one's list stays as
            // it was. Both texts are kept, but the notes leave out the parsing failure.
            pictures::ReaderMessages inner;
            qWarning("QICNSHandler::read(): The device wasn't parsed properly!");
            qCritical("libpng warning: iCCP: known incorrect sRGB profile");
            EXPECT_EQ(inner.Texts().size(), 2);
            EXPECT_EQ(inner.Notes(), QStringList{"libpng warning: iCCP: known incorrect sRGB profile"});
        }
        std::thread other([] { qWarning("from another thread"); });
        // Joining first makes sure the other thread's message has arrived, and that nobody else is
        // writing to the list when it is read.
        other.join();
        qDebug("a debug line is no warning");
        EXPECT_EQ(outer.Texts(), QStringList{"Corrupt JPEG data: premature end of data segment"});
        EXPECT_EQ(outer.Damage(), "Corrupt JPEG data: premature end of data segment");
    }
    qWarning("after the read");
    // Installing returns the handler that was in place, so this one call checks that ours was put
    // back and also restores the one from before the test.
    EXPECT_EQ(qInstallMessageHandler(before), &Elsewhere);
    EXPECT_EQ(g_elsewhere, (QStringList{"from another thread", "a debug line is no warning", "after the read"}));
}

TEST(ReaderMessages, TellsDamageFromOtherWords) {
    const struct {
        const char* text;
        bool damage;
    } cases[] = {
        {"Corrupt JPEG data: 1234 extraneous bytes before marker 0xd9", true},
        {"Premature end of JPEG file", true},
        {"TIFFFetchDirectory: foo: Can not read TIFF directory count.", true},
        {"QImage: XPM pixels missing on image line 5", true},
        {"libpng warning: iCCP: known incorrect sRGB profile", false},
        {"TIFFReadDirectory: Unknown field with tag 700 (0x2bc) encountered", false},
    };
    // The match has to go by the wording: the same library can report damage in one message and a
    // harmless oddity in another.
    for (const auto& c : cases) EXPECT_EQ(pictures::ReaderMessages::TellsDamage(c.text), c.damage) << c.text;
}

}  // namespace
