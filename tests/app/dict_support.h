#pragma once
// Shared set-up of the dictionary and settings window tests: a register database of the test
// binary's own on the test cluster, a login through the login window, a chosen unit, and
// helpers that open a task window and drive its navigator.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>

#include "app/core/session.h"
#include "app/start/window_factories.h"
#include "app/core/reg_settings.h"
#include "app/windows/main/task_windows.h"
#include "app/widgets/vusk_dbnav.h"
#include "app/widgets/vusk_improved_controls.h"
#include "platform/data/dataset.h"
#include "platform/rtl/strings.h"
#include "session_support.h"

namespace dicttest {

using namespace sessiontest;

// The cluster of this test binary with the register database `name` as a test finds it when it
// runs alone: made on first use. When the process runs more tests than one, an untouched copy is
// kept beside it (no connections allowed, so no list of databases shows it), and each later test
// that asks for the database gets it made again from that copy: no test sees what another wrote.
inline testsupport::PgCluster& Cluster(const std::string& name)
{
    static std::map<std::string, const ::testing::TestInfo*> madeFor;
    testsupport::PgCluster& pg = testsupport::PgCluster::shared();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string untouched = name + "_nietkniety";
    const auto made = madeFor.find(name);
    if (made == madeFor.end()) {
        pg.createRegister(name, true);
        if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1)
            pg.psql("CREATE DATABASE \"" + untouched + "\" TEMPLATE \"" + name + "\" ALLOW_CONNECTIONS false");
        madeFor[name] = test;
    } else if (made->second != test) {
        pg.psql("DROP DATABASE \"" + name + "\" WITH (FORCE)");
        pg.psql("CREATE DATABASE \"" + name + "\" TEMPLATE \"" + untouched + "\"");
        made->second = test;
    }
    return pg;
}

// Answers the platform's question boxes (Yes or No) and records their texts.
class QuestionAnswerer {
public:
    explicit QuestionAnswerer(QMessageBox::StandardButton answer) : answer_(answer)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked.push_back({box->windowTitle().toStdString(), box->text().toStdString()});
                box->button(answer_)->click();
            }
        });
        timer_.start();
    }
    std::vector<Shown> asked;

private:
    QTimer timer_;
    QMessageBox::StandardButton answer_;
};

class WindowTest : public ProgramFixture {
protected:
    // Logs in to `database` and chooses `unit` (none for -1).
    void LoginTo(const std::string& database, const std::string& user, const std::string& password, int unit)
    {
        testsupport::PgCluster& pg = Cluster(database);
        app::RegisterDictionaryWindows();
        app::WriteRegString("DataBase", "Current", database);
        login_->Show();
        login_->edServer->setEditText(QString::fromStdString(ServerName(pg)));
        login_->edUSER->clear();
        QTest::keyClicks(login_->edUSER, QString::fromStdString(user));
        login_->edPWD->setText(QString::fromStdString(password));
        AsEvent([&] { login_->btnCONNECTClick(); });
        ASSERT_FALSE(login_->isVisible()) << "login refused";
        ASSERT_EQ(Session().Database, database);
        if (unit > 0) {
            main_->SetUnitKeyValue(unit);
            AsEvent([&] { main_->WybrJKClick(); });
            ASSERT_EQ(Session().Unit, unit);
        }
    }

    template <class W>
    W* Open(const std::string& className)
    {
        AsEvent([&] { app::OpenTaskWindow(Session(), className); });
        QApplication::processEvents();
        return Session().OpenWindow<W>(className);
    }

    static void Click(app::TVusk_DBNav* nav, app::TVuskNavBtn button)
    {
        nav->Frame()->Button(button)->click();
        QApplication::processEvents();
    }

    // Replaces the text of a data-aware edit as the user would.
    static void Type(QLineEdit* edit, const std::string& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Character by character, as key events carrying the text (Polish letters too).
        for (QChar ch : QString::fromStdString(text)) {
            QKeyEvent press(QEvent::KeyPress, ch.isLetterOrNumber() ? int(ch.toUpper().unicode()) : 0,
                            Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &press);
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &release);
        }
    }

    std::string Sql(const std::string& sql, const std::string& database)
    {
        std::string out = testsupport::PgCluster::shared().psql(sql, database);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    // The texts shown in the message window since the last call, under their titles.
    static bool ShownContains(const DialogAnswerer& a, const std::string& title, const std::string& text)
    {
        for (const Shown& s : a.shown())
            if (s.title == title && s.text.find(text) != std::string::npos)
                return true;
        return false;
    }
};

} // namespace dicttest
