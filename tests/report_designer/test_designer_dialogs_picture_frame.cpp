// The picture and frame editors, answered from a timer through the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "designer_dialogs_fixture.h"
#include "platform/graphics/picture.h"
#include "platform/gui/file_dialog.h"
#include "report/core/model/views/frame.h"
#include "report/core/util/messages.h"
#include "report/designer/dialogs/frame_editor.h"
#include "report/designer/dialogs/picture_editor.h"
#include "support/focus_keys.h"
#include "support/key_sweep.h"
#include "support/temp_dir.h"

using namespace report;
using dialogtest::AnswerNextModal;
using dialogtest::ClickControl;

namespace {

// Answers the file dialogs with the file and the message boxes with OK (keeping their texts)
// while it lives.
struct TPictureDialogAnswers {
    explicit TPictureDialogAnswers(const std::string& file)
    {
        plat::SetFileDialogHook([file](const plat::TFileDialogRequest&) {
            return plat::TFileChoice{true, QString::fromStdString(file), {}};
        });
    }
    ~TPictureDialogAnswers() { plat::SetFileDialogHook(nullptr); }
    dialogtest::TDialogMessages boxes;
    std::vector<std::string>& messages = boxes.texts;
};

std::string WritePicturePng(const testsupport::TempDir& dir, const std::string& name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    const std::string path = dir.file(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
}

} // namespace

TEST(DesignerDialogsPicture, LoadsShowsStretchedAndTakesOnOk)
{
    testsupport::TempDir dir;
    dialogtest::TDialogsReport t;
    TPictureDialogAnswers answers(WritePicturePng(dir, "big.png", 1000, 800));
    TfrxPictureEditorForm form(t.designer.get());
    AnswerNextModal("frxPictureEditorForm", [&](QWidget&) {
        EXPECT_EQ(form.StatusBar->currentMessage(), "Empty");
        ClickControl(form.LoadB);
        EXPECT_EQ(form.StatusBar->currentMessage(), "1000 x 800");
        EXPECT_EQ(form.Image->pixmap().size(), QSize(325, 241));
        dialogtest::DialogShot(form, "picture_editor.png");
        ClickControl(form.OkToolB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.Picture().Width(), 1000);
    EXPECT_EQ(form.Picture().Height(), 800);
    EXPECT_TRUE(answers.messages.empty());
}

// A small picture at its own size; a Windows metafile is refused with a message naming it, and
// pasted text with the invalid-image message; the picture stays.
TEST(DesignerDialogsPicture, RefusesMetafilesAndPastedText)
{
    testsupport::TempDir dir;
    dialogtest::TDialogsReport t;
    const std::string icon = WritePicturePng(dir, "icon.png", 16, 16);
    const std::string wmf = dir.file("rysunek.wmf");
    {
        QFile file(QString::fromStdString(wmf));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xD7\xCD\xC6\x9A garbage", 12);
    }
    auto answers = std::make_unique<TPictureDialogAnswers>(icon);
    TfrxPictureEditorForm form(t.designer.get());
    AnswerNextModal("frxPictureEditorForm", [&](QWidget&) {
        ClickControl(form.LoadB);
        EXPECT_EQ(form.Image->pixmap().size(), QSize(16, 16));
        EXPECT_EQ(form.StatusBar->currentMessage(), "16 x 16");
        answers.reset(); // its hooks go before the next ones are set
        answers = std::make_unique<TPictureDialogAnswers>(wmf);
        ClickControl(form.LoadB);
        ASSERT_EQ(answers->messages.size(), 1u);
        EXPECT_NE(answers->messages[0].find("rysunek.wmf"), std::string::npos);
        EXPECT_NE(answers->messages[0].find("WMF"), std::string::npos);
        QApplication::clipboard()->setText("to nie jest obraz");
        ClickControl(form.PasteB);
        ASSERT_EQ(answers->messages.size(), 2u);
        EXPECT_EQ(answers->messages[1], "erInvalidImg");
        EXPECT_EQ(form.StatusBar->currentMessage(), "16 x 16");
        for (const auto& key : testsupport::UnhandledDialogKeys())
            testsupport::KeyToFocus(form, key.key, key.modifiers);
        EXPECT_TRUE(form.isVisible());
        ClickControl(form.CancelToolB);
    });
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(form.Picture().Width(), 16);
}

TEST(DesignerDialogsPicture, CopyPasteAndClear)
{
    testsupport::TempDir dir;
    dialogtest::TDialogsReport t;
    TPictureDialogAnswers answers(WritePicturePng(dir, "small.png", 40, 30));
    TfrxPictureEditorForm form(t.designer.get());
    AnswerNextModal("frxPictureEditorForm", [&](QWidget&) {
        ClickControl(form.LoadB);
        ClickControl(form.CopyB);
        EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(40, 30));
        ClickControl(form.ClearB);
        EXPECT_EQ(form.StatusBar->currentMessage(), "Empty");
        ClickControl(form.PasteB);
        EXPECT_EQ(form.StatusBar->currentMessage(), "40 x 30");
        ClickControl(form.OkToolB);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(form.Picture().Width(), 40);
    EXPECT_TRUE(answers.messages.empty());
}

// The editor opens on "Left Line": a width goes to the left line only, until "All Frame Lines"
// gives every line the left line's look.
TEST(DesignerDialogsFrame, WidthsGoToTheChosenLine)
{
    dialogtest::TDialogsReport t;
    TfrxFrameEditorForm form(t.designer.get());
    AnswerNextModal("frxFrameEditorForm", [&](QWidget&) {
        EXPECT_EQ(form.FrameLineCB->currentText(), "Left Line");
        ClickControl(form.TopB);
        ClickControl(form.LeftB);
        form.FrameWidthCB->setFocus();
        form.FrameWidthCB->lineEdit()->selectAll();
        testsupport::TypeToFocus(form, "0.5");
        testsupport::KeyToFocus(form, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(form.Frame().LeftLine()->Width(), 0.5);
        EXPECT_DOUBLE_EQ(form.Frame().TopLine()->Width(), 1);
        form.FrameLineCB->setCurrentIndex(3);
        form.FrameWidthCB->setFocus();
        form.FrameWidthCB->lineEdit()->selectAll();
        testsupport::TypeToFocus(form, "1,5");
        testsupport::KeyToFocus(form, Qt::Key_Tab);
        EXPECT_DOUBLE_EQ(form.Frame().TopLine()->Width(), 1.5);
        EXPECT_DOUBLE_EQ(form.Frame().LeftLine()->Width(), 0.5);
        form.FrameLineCB->setCurrentIndex(0);
        ClickControl(form.ShadowB);
        dialogtest::DialogShot(form, "frame_editor.png");
        ClickControl(form.OkB);
    });
    EXPECT_TRUE(form.Execute());
    const TfrxFrame& frame = form.Frame();
    EXPECT_EQ(frame.Typ(), TfrxFrameTypes(TfrxFrameStyles::ftTop | TfrxFrameStyles::ftLeft));
    EXPECT_TRUE(frame.DropShadow());
    for (TfrxFrame::TSide side : {TfrxFrame::sLeft, TfrxFrame::sTop, TfrxFrame::sRight, TfrxFrame::sBottom})
        EXPECT_DOUBLE_EQ(frame.LineLook(side).Width, 0.5) << side;
}

// Every edited object gets the frame, not only the first; Cancel changes none.
TEST(DesignerDialogsFrame, EveryEditedObjectTakesTheFrame)
{
    dialogtest::TDialogsReport t;
    auto* second = new TfrxMemoView(t.masterData);
    second->SetName("Memo2");
    second->Frame()->SetWidth(3);
    auto run = [&](bool ok) {
        AnswerNextModal("frxFrameEditorForm", [ok](QWidget& window) {
            auto& form = static_cast<TfrxFrameEditorForm&>(window);
            ClickControl(form.AllB);
            ClickControl(form.ShadowB);
            testsupport::KeyToFocus(form, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        return frxEditFrames(t.designer.get(), {t.memo, second});
    };
    EXPECT_FALSE(run(false));
    EXPECT_EQ(t.memo->Frame()->Typ(), TfrxFrameTypes());
    EXPECT_DOUBLE_EQ(second->Frame()->Width(), 3);
    EXPECT_TRUE(run(true));
    for (TfrxMemoView* memo : {t.memo, second}) {
        EXPECT_EQ(memo->Frame()->Typ(), TfrxFrameTypes(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight |
                                                       TfrxFrameStyles::ftTop | TfrxFrameStyles::ftBottom))
            << memo->Name();
        EXPECT_TRUE(memo->Frame()->DropShadow()) << memo->Name();
        EXPECT_DOUBLE_EQ(memo->Frame()->Width(), 1) << memo->Name();
    }
}

TEST(DesignerDialogsFrame, SurvivesKeysItDoesNotHandle)
{
    dialogtest::TDialogsReport t;
    TfrxFrameEditorForm form(t.designer.get());
    auto sweep = testsupport::SweepNextModal(testsupport::UnhandledDialogKeys(), {Qt::Key_Escape});
    EXPECT_FALSE(form.Execute());
    EXPECT_EQ(sweep->survived, static_cast<int>(testsupport::UnhandledDialogKeys().size()));
}
