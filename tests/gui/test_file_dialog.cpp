// File dialogs open in the folder last used: a file chosen in one dialog moves the next one to
// its folder (keeping the name that dialog proposes), unless the caller's folder is the point; a
// cancelled dialog or a folder that has gone changes nothing. Answered through the hook and, once,
// by typing into the real dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/gui/file_dialog.h"
#include "platform/rtl/write_policy.h"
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

    // Runs a save dialog that starts in `start` proposing `proposed`; the hook notes where it
    // opened and chooses `choose` (nothing when empty).
    struct Opened {
        QString folder;
        QString proposed;
    };
    Opened Run(const QString& start, const QString& proposed, const QString& choose,
               TDialogFolder folder = TDialogFolder::LastUsed)
    {
        Opened opened;
        SetFileDialogHook([&](const QFileDialog& dialog) {
            opened.folder = QDir(dialog.directory()).absolutePath();
            const QStringList selected = dialog.selectedFiles();
            opened.proposed = selected.isEmpty() ? QString() : QFileInfo(selected.first()).fileName();
            return TFileChoice{!choose.isEmpty(), choose, {}};
        });
        QFileDialog dialog(nullptr, "Zapisz", start);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        if (!proposed.isEmpty())
            dialog.selectFile(proposed);
        EXPECT_EQ(ExecFileDialog(dialog, folder), !choose.isEmpty());
        return opened;
    }

    testsupport::TempDir dir_;
};

} // namespace

TEST_F(FileDialogFolders, TheNextDialogOpensWhereTheLastFileWasChosen)
{
    EXPECT_EQ(Run(Folder("b"), "Dok.pdf", Folder("a") + "/raport.pdf").folder, Folder("b")) << "none used yet";
    EXPECT_EQ(LastFileDialogFolder(), Folder("a"));

    const Opened next = Run(QString(), "Dok.pdf", Folder("b") + "/Dok.pdf");
    EXPECT_EQ(next.folder, Folder("a"));
    EXPECT_EQ(next.proposed, "Dok.pdf") << "the proposed name stays";
    EXPECT_EQ(LastFileDialogFolder(), Folder("b"));

    // Cancelled: the folder last used stays.
    EXPECT_EQ(Run(Folder("a"), "", "").folder, Folder("b"));
    EXPECT_EQ(LastFileDialogFolder(), Folder("b"));

    // The caller's own folder (a template beside the others).
    EXPECT_EQ(Run(Folder("a"), "Dok.zu3", "", TDialogFolder::AsGiven).folder, Folder("a"));

    // A folder that has gone since is not offered.
    QDir(Folder("b")).removeRecursively();
    EXPECT_EQ(Run(Folder("a"), "", "").folder, Folder("a"));
}

TEST_F(FileDialogFolders, AFileTypedIntoTheRealDialogMovesTheNextOne)
{
    // The person types a name into the dialog's focused field and presses Enter; the next dialog
    // is looked at and left with Escape. A timer keeps trying until each dialog has gone.
    auto answer = [](const std::function<void(QFileDialog&)>& act) {
        auto* timer = new QTimer;
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, act, tries = 0, seen = QPointer<QFileDialog>(),
                                                   found = false]() mutable {
            if (!found)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) {
                        seen = d;
                        found = true;
                    }
            if (!found)
                return;
            if (!seen || !seen->isVisible()) {
                timer->deleteLater();
                return;
            }
            if (++tries > 500)
                seen->reject();  // last resort: the test fails instead of waiting
            else
                act(*seen);
        });
        timer->start();
    };
    const QString typed = Folder("a") + "/wydruk.txt";
    answer([&](QFileDialog& d) {
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!edit || edit->window() != &d)
            return;
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    });
    {
        QFileDialog dialog(nullptr, "Zapisz", Folder("b"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        ASSERT_TRUE(ExecFileDialog(dialog));
        EXPECT_EQ(dialog.selectedFiles().value(0), typed);
    }
    EXPECT_EQ(LastFileDialogFolder(), Folder("a"));

    QString openedIn;
    answer([&](QFileDialog& d) {
        openedIn = QDir(d.directory()).absolutePath();
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == &d)
            QTest::keyClick(focus, Qt::Key_Escape);
    });
    QFileDialog dialog(nullptr, "Ładuj");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_FALSE(ExecFileDialog(dialog));
    EXPECT_EQ(openedIn, Folder("a"));
}

TEST_F(FileDialogFolders, OnlyAFileChosenToSaveIsOneAScriptMayWrite)
{
    TScriptWritePolicy& policy = TScriptWritePolicy::Global();
    policy.SetTempAllowed(false);
    const std::string opened = dir_.file("a/read.txt"), saved = dir_.file("b/out.pdf");
    auto choose = [this](QFileDialog::AcceptMode mode, const QString& file) {
        SetFileDialogHook([file](const QFileDialog&) { return TFileChoice{true, file, {}}; });
        QFileDialog dialog(nullptr, "Plik", Folder("a"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(mode);
        EXPECT_TRUE(ExecFileDialog(dialog));
    };
    choose(QFileDialog::AcceptOpen, QString::fromStdString(opened));
    EXPECT_FALSE(policy.MayWrite(opened)) << "a file chosen to open";
    choose(QFileDialog::AcceptSave, QString::fromStdString(saved));
    EXPECT_TRUE(policy.MayWrite(saved));
    EXPECT_FALSE(policy.MayWrite(dir_.file("b/other.pdf"))) << "its folder is not chosen";
    policy.ForgetChosen();
    EXPECT_FALSE(policy.MayWrite(saved));
    policy.SetTempAllowed(true);
}
