// Test entry: one QApplication for the whole test binary (offscreen platform), then GoogleTest.
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

// A test folder may make the application object of its tests itself (for example the
// program's own QApplication subclass) by defining this function in a *_fixture.cpp file.
QApplication* vuskanTestApplication(int& argc, char** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    std::unique_ptr<QApplication> app(vuskanTestApplication ? vuskanTestApplication(argc, argv)
                                                            : new QApplication(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
