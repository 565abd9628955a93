// The designer's Unicode text box: wide text in and out, every typed character kept, no notice
// for an unchanged text; and the rich-edit loader's answer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "report/designer/controls/unicode_memo.h"
#include "support/focus_keys.h"
#include "support/temp_dir.h"

namespace {

using namespace report;

// Types the text into the focused widget one character at a time, as a keyboard of any layout
// sends them (QTest's key helpers take ASCII only).
void TypeAnyText(const QString& text)
{
    for (QChar ch : text) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QApplication::processEvents();
    }
}

TEST(DesignerUnicodeMemo, WideTextInAndOutWithOneNoticePerChange)
{
    TUnicodeMemo memo;
    QSignalSpy changed(&memo, &QPlainTextEdit::textChanged);
    const std::u16string text = u"Zażółć gęślą\r\njaźń € Ωμέγα 中文\r\nno\u00A0break";
    SetWideText(memo, text);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(GetWideText(memo), text);

    // The same text again, also with other line breaks, is no change.
    SetWideText(memo, text);
    SetWideText(memo, u"Zażółć gęślą\njaźń € Ωμέγα 中文\rno\u00A0break");
    SetWideText(memo, u"Zażółć gęślą\u2028jaźń € Ωμέγα 中文\r\nno\u00A0break");
    EXPECT_EQ(changed.count(), 1);

    SetWideText(memo, u"A\r\n\r\nB\r\n");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(GetWideText(memo), u"A\r\n\r\nB\r\n");
    SetWideText(memo, u"");
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(GetWideText(memo), u"");
    // A character outside the 16-bit range comes back whole.
    SetWideText(memo, u"\U0001F600");
    EXPECT_EQ(GetWideText(memo), u"\U0001F600");
}

TEST(DesignerUnicodeMemo, TypedCharactersStayAndUnhandledKeysChangeNothing)
{
    testsupport::SteadyCursor steady;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* memo = new TUnicodeMemo(&window);
    auto* next = new QLineEdit(&window);
    next->setObjectName("Next");
    layout->addWidget(memo);
    layout->addWidget(next);
    window.resize(320, 160);
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(QApplication::focusWidget(), memo);

    TypeAnyText(QString::fromUtf8("Łódź €"));
    testsupport::KeyToFocus(window, Qt::Key_Return);
    TypeAnyText(QString::fromUtf8("Ωμέγα ąę"));
    EXPECT_EQ(GetWideText(*memo), u"Łódź €\r\nΩμέγα ąę");
    const QImage typed = testsupport::WindowShot(window);
    EXPECT_TRUE(testsupport::SaveShot(typed, "unicode_memo.png"));
    // Dark pixels of the typed text in the memo.
    int dark = 0;
    for (int y = memo->y(); y < memo->y() + 40; ++y)
        for (int x = memo->x(); x < memo->x() + 100; ++x)
            dark += qGray(typed.pixel(x, y)) < 100;
    EXPECT_GT(dark, 30);

    for (auto [key, modifiers] : {std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_C, Qt::ControlModifier}}) {
        testsupport::KeyToFocus(window, key, modifiers);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(testsupport::WindowShot(window), typed) << key;
    }
    testsupport::KeyToFocus(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(memo->textCursor().selectedText().size(), 15);
    testsupport::KeyToFocus(window, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << "Tab moves on, as in a text box that wants no tabs";
    EXPECT_EQ(GetWideText(*memo), u"Łódź €\r\nΩμέγα ąę");
}

TEST(DesignerUnicodeMemo, NoRichEditLibraryIsLoaded)
{
    EXPECT_EQ(frxRichEditVersion(), 1);
}

} // namespace
