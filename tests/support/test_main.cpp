// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry: one QApplication for the whole program, on the platform the environment names
// (offscreen under CTest), so window tests can make real widgets.
#include <gtest/gtest.h>
#include <QApplication>
#include <QGuiApplication>

namespace {

QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform warns each time a window asks for what it has no means for (window
// masks, raise, keyboard grabs, ...). Every window test does so; drop those lines only, so
// that real warnings stand out.
void QuietOffscreenHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")) &&
        QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    g_previousHandler(type, context, message);
}

}  // namespace

// Sanitizer runs check no leaks: Qt's and the font library's caches live until the exit.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never the real restart, whatever the caller's environment says.
    qputenv("QUINTREL_RESTART_COMMAND", "true");
    g_previousHandler = qInstallMessageHandler(QuietOffscreenHandler);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
