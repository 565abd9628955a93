#pragma once
// Shared set-up of the receipt, issue and transfer window tests: the program's windows
// (session_support.h) connected as the administrator to a fresh demo register database of
// their own, unit 1 chosen, with the document, card index and summaries windows registered;
// helpers to fill a window as the user does.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "app/document_window.h"
#include "app/f_kartoteki.h"
#include "app/f_przychod.h"
#include "app/f_rozchod.h"
#include "app/f_zestawienia.h"
#include "app/task_windows.h"
#include "app/vusk_improved_controls.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "session_support.h"

namespace doctest {

class DocumentFixture : public sessiontest::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        main_->setEnabled(true);
        static int databases = 0;
        database_ = "DOKUMENTY" + std::to_string(++databases);
        Cluster().createRegister(database_, true);
        data_->SERWER->SetConnectionString(app::TfServerLogin::BuildConnectionString(
            sessiontest::ServerName(Cluster()), "ADMIN", "admin", database_));
        data_->SERWER->Open();
        app::CurrentDatabase = database_;
        app::CurrentUnit = 1;
        app::RegisterCardIndexWindows();
        app::RegisterSummaryWindows();
        app::RegisterDocumentWindows();
    }

    void TearDown() override
    {
        for (const char* name : {"TfPrzychod", "TfRozchod", "TfZmMiejsca", "TfKartoteki", "TfPrzeglDok", "TfZestawienia"})
            if (plat::TForm* form = app::TaskWindow(name))
                delete form;
        QApplication::processEvents();
        ProgramFixture::TearDown();
    }

    static testsupport::PgCluster& Cluster() { return testsupport::PgCluster::shared(); }

    // One value read straight from the database.
    std::string Sql(const std::string& sql) const
    {
        std::string out = Cluster().psql(sql, database_);
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    template <class W>
    W* Open(const std::string& className)
    {
        sessiontest::AsEvent([&] { app::OpenTaskWindow(className); });
        return qobject_cast<W*>(app::TaskWindow(className));
    }

    // Lets a closing window go.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    // Chooses the group and types the symbol, then leaves the symbol (the card lookup).
    static void ChooseCard(app::TDocumentWindow* w, const std::string& group, const std::string& symbol)
    {
        w->xGrupa->SetKeyValue(group.empty() ? plat::Null() : plat::Variant(group));
        w->xSymbol->setText(QString::fromStdString(symbol));
        sessiontest::AsEvent([&] { w->xSymbolExit(); });
    }

    // A value of the window's document row, as typed into its data-aware edit.
    static void SetRow(app::TDocumentWindow* w, const char* field, const std::string& value)
    {
        w->qDokument->FieldByName(field)->SetAsString(value);
    }

    // Types into a data-aware edit as the user does (the text reaches the row when it is saved).
    static void Type(QLineEdit* edit, const std::string& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromStdString(text));
    }

    static std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

    std::string database_;
};

inline std::string CardUid(int n)
{
    return "{00000000-0000-4000-8000-000000000" + std::to_string(n) + "}";
}

inline std::string DbUid(int n)
{
    return "00000000-0000-4000-8000-000000000" + std::to_string(n);
}

} // namespace doctest
