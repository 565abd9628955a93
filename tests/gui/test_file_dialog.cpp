// File dialogs are described by their callers and built in one place: the answer a hook gives
// comes back as the dialog itself would give it (the default suffix added, a relative name taken
// in the dialog's folder, the filter chosen). They open in the folder last used: a file chosen in
// one dialog moves the next one to its folder (keeping the name that dialog proposes), unless
// the caller's folder is the point; a cancelled dialog or a folder that has gone changes nothing.
// The real dialog, shown modally, is driven with keys: a typed name, Enter, Escape, the question
// before a file is replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest/QTest>

#include "platform/gui/file_dialog.h"
#include "platform/rtl/write_policy.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/temp_dir.h"

using namespace plat;

namespace {

class FileDialogFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetLastFileDialogFolder();
        QDir().mkpath(QString::fromStdString(dir_.file("a")));
        QDir().mkpath(QString::fromStdString(dir_.file("b")));
    }
    void TearDown() override
    {
        SetFileDialogHook(nullptr);
        ResetLastFileDialogFolder();
    }
    QString Folder(const char* name) const { return QString::fromStdString(dir_.file(name)); }

    // A save dialog that starts in `start` proposing `proposed`; the hook notes where it opened
    // and chooses `choose` (nothing when empty).
    struct Opened {
        QString folder;
        QString proposed;
    };
    Opened Run(const QString& start, const QString& proposed, const QString& choose,
               TDialogFolder where = TDialogFolder::LastUsed)
    {
        Opened opened;
        SetFileDialogHook([&](const TFileDialogRequest& request) {
            opened = {request.folder, request.fileName};
            return TFileChoice{!choose.isEmpty(), choose, {}};
        });
        TFileDialogRequest request;
        request.kind = TFileDialogKind::Save;
        request.caption = "Zapisz";
        request.folder = start;
        request.fileName = proposed;
        request.where = where;
        EXPECT_EQ(RunFileDialog(request).chosen, !choose.isEmpty());
        return opened;
    }

    // A save dialog of the program's own kind, in folder a, for the real dialog's tests.
    TFileDialogRequest SaveInA(const QString& name) const
    {
        TFileDialogRequest request;
        request.kind = TFileDialogKind::Save;
        request.name = name;
        request.caption = "Zapisz wydruk";
        request.folder = Folder("a");
        request.where = TDialogFolder::AsGiven;
        request.nameFilters = {"Teksty (*.txt)", "Wszystkie (*)"};
        request.defaultSuffix = "txt";
        request.ownDialog = true;
        return request;
    }

    testsupport::TempDir dir_;
};

// The dialog's field for the file name: the widget that has the focus when it comes up.
QLineEdit* FocusedEdit(QWidget& dialog)
{
    QApplication::processEvents();
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit && edit->window() == &dialog ? edit : nullptr;
}

} // namespace

TEST_F(FileDialogFolders, TheNextDialogOpensWhereTheLastFileWasChosen)
{
    EXPECT_EQ(Run(Folder("b"), "Dok.pdf", Folder("a") + "/raport.pdf").folder, Folder("b")) << "none used yet";
    EXPECT_EQ(LastFileDialogFolder(), Folder("a"));

    const Opened next = Run(QString(), "Dok.pdf", Folder("b") + "/Dok.pdf");
    EXPECT_EQ(next.folder, Folder("a"));
    EXPECT_EQ(next.proposed, "Dok.pdf") << "the proposed name stays";
    EXPECT_EQ(LastFileDialogFolder(), Folder("b"));

    // A full path proposed elsewhere keeps its name only.
    EXPECT_EQ(Run(Folder("a"), Folder("a") + "/Inny.pdf", "").proposed, "Inny.pdf");

    // Cancelled: the folder last used stays.
    EXPECT_EQ(Run(Folder("a"), "", "").folder, Folder("b"));
    EXPECT_EQ(LastFileDialogFolder(), Folder("b"));

    // The caller's own folder (a template beside the others).
    const Opened own = Run(Folder("a"), "Dok.zu3", "", TDialogFolder::AsGiven);
    EXPECT_EQ(own.folder, Folder("a"));
    EXPECT_EQ(own.proposed, "Dok.zu3");

    // A folder that has gone since is not offered.
    QDir(Folder("b")).removeRecursively();
    EXPECT_EQ(Run(Folder("a"), "", "").folder, Folder("a"));
}

TEST_F(FileDialogFolders, AHooksAnswerComesBackAsTheDialogGivesIt)
{
    const QStringList filters{"Wydruki (*.prn)", "Teksty (*.txt)"};
    struct Case {
        const char* what;
        TFileDialogKind kind;
        QString selected;   // the caller's filter (empty: none chosen)
        QString answered;   // the hook's name, relative to folder a or full
        QString filter;     // the hook's filter (empty: keeps the selected one)
        QString file;       // the name chosen, below folder a
        QString chosenFilter;
    };
    const Case cases[] = {
        {"suffix added", TFileDialogKind::Save, "", "wydruk", "", "wydruk.prn", filters[0]},
        {"suffix kept", TFileDialogKind::Save, filters[1], "wydruk.txt", "", "wydruk.txt", filters[1]},
        {"filter answered", TFileDialogKind::Save, "", "raport", filters[1], "raport.prn", filters[1]},
        {"full name", TFileDialogKind::Save, "", Folder("a") + "/pelny.prn", "", "pelny.prn", filters[0]},
        {"open: the suffix too", TFileDialogKind::OpenAnyName, "", "bez", "", "bez.prn", filters[0]},
    };
    for (const Case& c : cases) {
        QString offered;
        SetFileDialogHook([&](const TFileDialogRequest& request) {
            offered = request.selectedFilter;
            return TFileChoice{true, c.answered, c.filter};
        });
        TFileDialogRequest request;
        request.kind = c.kind;
        request.folder = Folder("a");
        request.where = TDialogFolder::AsGiven;
        request.nameFilters = filters;
        request.selectedFilter = c.selected;
        request.defaultSuffix = "prn";
        const TFileChoice choice = RunFileDialog(request);
        EXPECT_EQ(offered, c.selected.isEmpty() ? filters[0] : c.selected) << c.what;
        EXPECT_TRUE(choice.chosen) << c.what;
        EXPECT_EQ(choice.fileName, Folder("a") + "/" + c.file) << c.what;
        EXPECT_EQ(choice.nameFilter, c.chosenFilter) << c.what;
    }
    SetFileDialogHook([](const TFileDialogRequest&) { return TFileChoice{}; });
    EXPECT_FALSE(RunFileDialog(SaveInA("Zapisz")).chosen);
    EXPECT_EQ(LastFileDialogFolder(), Folder("a")) << "a cancelled dialog changes nothing";
}

TEST_F(FileDialogFolders, ANameTypedIntoTheRealDialogIsChosenAndMovesTheNextOne)
{
    // The person types a name into the dialog's focused field (keys it does not take change
    // nothing on the screen) and presses Enter: the suffix is added in the folder the dialog
    // shows.
    testsupport::SteadyCursor steady;
    testsupport::ParkMouse();
    bool answered = false;
    testsupport::AnswerNextModal("ZapiszDialog", [&](QWidget& dialog) {
        QLineEdit* edit = FocusedEdit(dialog);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(dialog.windowTitle(), "Zapisz wydruk");
        const QImage shown = testsupport::WindowShot(dialog);
        EXPECT_GT(testsupport::DistinctColours(shown), 4) << "the dialog is drawn";
        testsupport::SaveShot(shown, "shown.png");
        testsupport::SweepKeysOnEdit(dialog, edit, "wydruk", "typed.png");
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, edit->height() / 2));
        testsupport::KeyToFocus(dialog, Qt::Key_End);
        testsupport::KeyToFocus(dialog, Qt::Key_Return);
        answered = true;
    });
    const TFileChoice typed = RunFileDialog(SaveInA("ZapiszDialog"));
    EXPECT_TRUE(answered);
    EXPECT_TRUE(typed.chosen);
    EXPECT_EQ(typed.fileName, Folder("a") + "/wydruk.txt");
    EXPECT_EQ(typed.nameFilter, "Teksty (*.txt)");
    EXPECT_EQ(LastFileDialogFolder(), Folder("a"));
    EXPECT_TRUE(TScriptWritePolicy::Global().MayWrite(dir_.file("a/wydruk.txt")));
    TScriptWritePolicy::Global().ForgetChosen();

    // The next dialog, asked for in folder b, opens in folder a with the name it proposes:
    // Enter takes it there.
    testsupport::AnswerNextModal("Drugi", [&](QWidget& dialog) {
        QLineEdit* edit = FocusedEdit(dialog);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "Dok.txt");
        testsupport::KeyToFocus(dialog, Qt::Key_Return);
    });
    TFileDialogRequest next = SaveInA("Drugi");
    next.folder = Folder("b");
    next.fileName = "Dok.txt";
    next.where = TDialogFolder::LastUsed;
    EXPECT_EQ(RunFileDialog(next).fileName, Folder("a") + "/Dok.txt");

    // Left with Escape, a dialog chooses nothing.
    testsupport::AnswerNextModal("Trzeci", [](QWidget& dialog) { testsupport::KeyToFocus(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(RunFileDialog(SaveInA("Trzeci")).chosen);
    EXPECT_EQ(LastFileDialogFolder(), Folder("a"));
}

TEST_F(FileDialogFolders, TheRealDialogAsksBeforeReplacingAFileOnlyWhenToldTo)
{
    QFile existing(Folder("a") + "/stary.txt");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    for (const bool confirm : {true, false}) {
        // Enter on the existing name; the question, when it comes, is answered No (Escape), and
        // the dialog, still up, is left with Escape.
        QStringList asked;
        int step = 0;
        testsupport::AnswerModals(
            [&](QWidget& dialog) {
                if (step == 0) {
                    ++step;
                    if (confirm)
                        testsupport::AnswerNextModalOf<QMessageBox>([&](QMessageBox& box) {
                            asked << box.text();
                            testsupport::KeyToFocus(box, Qt::Key_Escape);
                        });
                    QLineEdit* edit = FocusedEdit(dialog);
                    EXPECT_TRUE(edit && edit->text() == "stary.txt");
                    testsupport::KeyToFocus(dialog, Qt::Key_Return);
                    return !confirm;
                }
                EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog";
                testsupport::KeyToFocus(dialog, Qt::Key_Escape);
                return true;
            },
            [](const QWidget& dialog) { return dialog.objectName() == "Nadpisz"; });
        TFileDialogRequest request = SaveInA("Nadpisz");
        request.fileName = "stary.txt";
        request.confirmOverwrite = confirm;
        const TFileChoice choice = RunFileDialog(request);
        EXPECT_EQ(choice.chosen, !confirm) << confirm;
        EXPECT_EQ(asked.size(), confirm ? 1 : 0) << confirm;
        if (confirm) {
            EXPECT_TRUE(asked.value(0).contains("stary.txt")) << asked.value(0).toStdString();
        } else {
            EXPECT_EQ(choice.fileName, Folder("a") + "/stary.txt");
        }
    }
}

TEST_F(FileDialogFolders, OnlyAFileChosenToSaveIsOneAScriptMayWrite)
{
    TScriptWritePolicy& policy = TScriptWritePolicy::Global();
    policy.SetTempAllowed(false);
    const std::string opened = dir_.file("a/read.txt"), saved = dir_.file("b/out.pdf");
    auto choose = [this](TFileDialogKind kind, const QString& file) {
        SetFileDialogHook([file](const TFileDialogRequest&) { return TFileChoice{true, file, {}}; });
        TFileDialogRequest request;
        request.kind = kind;
        request.folder = Folder("a");
        EXPECT_TRUE(RunFileDialog(request).chosen);
    };
    choose(TFileDialogKind::OpenAnyName, QString::fromStdString(opened));
    EXPECT_FALSE(policy.MayWrite(opened)) << "a file chosen to open";
    choose(TFileDialogKind::Save, QString::fromStdString(saved));
    EXPECT_TRUE(policy.MayWrite(saved));
    EXPECT_FALSE(policy.MayWrite(dir_.file("b/other.pdf"))) << "its folder is not chosen";
    policy.ForgetChosen();
    EXPECT_FALSE(policy.MayWrite(saved));
    policy.SetTempAllowed(true);
}
