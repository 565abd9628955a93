// The font-size box of the preview window in edit mode, driven through the event loop: a size
// typed into the box and confirmed with Enter is written into the selected text objects and
// shows on the page; a text that is no size changes nothing; other keys leave the window alive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/settings_store.h"
#include "auxreport/preview/preview_form.h"
#include "preview_fixture.h"
#include "support/screens.h"
#include "support/temp_dir.h"

using namespace auxreport;
using namespace testsupport;

namespace {

class AuxPreviewFontSize : public ::testing::Test {
protected:
    void SetUp() override
    {
        PreparePreviewReport(report, dir.file("pr.ini"));
        report.PreviewParams()->SetOptions(TprPreviewParams::prpoAllowChangePreviewMode);
    }
    TprPreviewForm* OpenInEditMode()
    {
        report.PreviewPreparedReport(false);
        auto* form = qobject_cast<TprPreviewForm*>(report.PreviewForm());
        EXPECT_NE(form, nullptr);
        if (!form)
            return nullptr;
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->Action("aPreviewEdit")->trigger();
        QApplication::processEvents();
        return form;
    }
    // Clicks the memo on the page, then into the font-size box, so that keys go to its text.
    QComboBox* SelectMemoAndFocusSizeBox(TprPreviewForm* form, TprExObjRecVersion* memo)
    {
        TprPreviewPanel* panel = form->Preview();
        const plat::TRect r = panel->GetObjectClientRect(memo);
        QTest::mouseClick(panel->Box()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.Left + 3, r.Top + 3));
        auto* box = form->findChild<QComboBox*>("CBFontSize");
        EXPECT_NE(box, nullptr);
        QTest::mouseClick(box->lineEdit(), Qt::LeftButton, Qt::NoModifier, QPoint(5, box->lineEdit()->height() / 2));
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == box || focused == box->lineEdit())
            << (focused ? focused->metaObject()->className() : "none") << " "
            << (focused ? focused->objectName().toStdString() : "");
        return box;
    }
    QImage PageShot(TprPreviewForm* form, const QString& name)
    {
        QWidget* viewport = form->Preview()->Box()->viewport();
        const QImage image = viewport->grab().toImage();
        testsupport::SaveShot(image, name);
        return image;
    }
    static void TypeIntoFocus(const QString& text)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    TempDir dir;
    TprReport report;
};

} // namespace

TEST_F(AuxPreviewFontSize, TypedSizeIsAppliedOnEnterAndShown)
{
    TprPreviewForm* form = OpenInEditMode();
    ASSERT_TRUE(form);
    auto* memo = static_cast<TprMemoObjRecVersion*>(report.GetEndPage(0)->Objects[0].get());
    const int before = memo->Font().Size();
    ASSERT_NE(before, 27);
    QComboBox* box = SelectMemoAndFocusSizeBox(form, memo);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText(), QString::number(before)) << "the box shows the memo's size";
    const QImage old = PageShot(form, "before.png");

    TypeIntoFocus("27");
    EXPECT_EQ(memo->Font().Size(), 27);
    EXPECT_NE(PageShot(form, "after.png"), old) << "the larger text shows on the page";
    EXPECT_EQ(box->currentText(), "27");

    // Not a size: nothing changes and the text is reported once.
    std::vector<std::string> shown;
    prSetMessageBoxHook([&](const std::string& text, const std::string&, int) {
        shown.push_back(text);
        return 1;
    });
    SelectMemoAndFocusSizeBox(form, memo);
    for (const QString& text : {QString("abc"), QString("0"), QString("-4")}) {
        shown.clear();
        TypeIntoFocus(text);
        EXPECT_EQ(memo->Font().Size(), 27) << text.toStdString();
        EXPECT_EQ(shown, std::vector<std::string>{"'" + text.toStdString() + "' is not a valid integer value"});
    }
    prSetMessageBoxHook(nullptr);
    // Keys the box does not handle leave the window as it is.
    QPointer<TprPreviewForm> alive(form);
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_C, Qt::ControlModifier}, std::pair{Qt::Key_F1, Qt::NoModifier},
                                         std::pair{Qt::Key_Tab, Qt::NoModifier}}) {
        if (QWidget* focused = QApplication::focusWidget())
            QTest::keyClick(focused, key, modifiers);
        ASSERT_FALSE(alive.isNull());
    }
    EXPECT_EQ(memo->Font().Size(), 27);
    EXPECT_TRUE(form->isVisible());
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(AuxPreviewFontSize, SizeOfSeveralMemosIsCommon)
{
    TprPreviewForm* form = OpenInEditMode();
    ASSERT_TRUE(form);
    std::vector<TprMemoObjRecVersion*> memos;
    for (const auto& o : report.GetEndPage(0)->Objects)
        if (auto* m = dynamic_cast<TprMemoObjRecVersion*>(o.get()))
            memos.push_back(m);
    ASSERT_GE(memos.size(), 2u);
    memos[1]->Font().SetSize(memos[0]->Font().Size() + 3);
    QComboBox* box = SelectMemoAndFocusSizeBox(form, memos[0]);
    ASSERT_TRUE(box);
    form->Preview()->AddSelection(memos[1]);
    EXPECT_EQ(box->currentText(), "") << "sizes differ: the box is empty";
    // A typed size is written into both.
    box->lineEdit()->setFocus();
    TypeIntoFocus("36");
    EXPECT_EQ(memos[0]->Font().Size(), 36);
    EXPECT_EQ(memos[1]->Font().Size(), 36);
    EXPECT_EQ(box->currentText(), "36");
    form->Close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
