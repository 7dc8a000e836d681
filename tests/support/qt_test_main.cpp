// The window tests' entry point: one QApplication on the offscreen platform for all tests.

#include <gtest/gtest.h>

#include <QApplication>

#include "app/window/application_font.h"

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    offdesign::installDesignFont();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
