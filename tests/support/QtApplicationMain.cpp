#include <gtest/gtest.h>

#include <QApplication>

// The platform's Qt services need an application object. Test discovery runs this program
// without the test environment, so the offscreen platform is the default here too.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
