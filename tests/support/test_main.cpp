// Test entry: one QApplication for the whole program, on the platform the environment names
// (offscreen under CTest), so window tests can make real widgets.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never the real restart, whatever the caller's environment says.
    qputenv("QUINTREL_RESTART_COMMAND", "true");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
