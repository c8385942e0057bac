// Surfaces print text and the Qt services open message boxes and load
// sounds, so every test here runs inside an application object.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
