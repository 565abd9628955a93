#pragma once
// Shared set-up of the receipt, issue and transfer window tests (register_session_support.h),
// with the summaries and document windows registered too; helpers to fill a window as the user
// does.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "app/start/window_factories.h"
#include "app/windows/documents/document_window.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/documents/f_przychod.h"
#include "app/windows/documents/f_rozchod.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "app/widgets/vusk_improved_controls.h"
#include "register_session_support.h"

namespace doctest {

class DocumentFixture : public sessiontest::RegisterFixture {
protected:
    DocumentFixture()
        : RegisterFixture("DOKUMENTY", {"TfPrzychod", "TfRozchod", "TfZmMiejsca", "TfKartoteki", "TfPrzeglDok",
                                        "TfZestawienia"})
    {
    }

    void SetUp() override
    {
        RegisterFixture::SetUp();
        app::RegisterSummaryWindows();
        app::RegisterDocumentWindows();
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
};

using sessiontest::CardUid;

inline std::string DbUid(int n)
{
    return "00000000-0000-4000-8000-000000000" + std::to_string(n);
}

} // namespace doctest
