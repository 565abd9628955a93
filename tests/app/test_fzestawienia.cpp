// The summaries window: each mode's caption and parameter panels, its settings, collecting the
// parameters, the template modes' message, the document taken from an open document window,
// the keys of a clerk, and the report forms run against the demo register.
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QPushButton>
#include <QToolButton>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QImage>
#include <QTest>

#include "app/core/session.h"
#include "app/start/window_factories.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/documents/document_source.h"
#include "app/reports/f_moje_preview.h"
#include "app/windows/summaries/f_zestawienia.h"
#include "app/windows/summaries/summary_reports.h"
#include "app/widgets/vusk_improved_controls.h"
#include "platform/gui/file_dialog.h"
#include "support/focus_keys.h"
#include "support/modal_answer.h"
#include "support/screens.h"
#include "support/temp_dir.h"
#include "support/xvfb_rerun.h"
#include "dict_support.h"
#include "report_support.h"
#include "report/core/model/services.h"

using namespace dicttest;

namespace {

class SummariesTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        main_->setEnabled(true);
        app::RegisterSummaryWindows();
    }
    void TearDown() override
    {
        plat::SetPreviewInterface(nullptr);
        WindowTest::TearDown();
    }

    app::TfZestawienia* Open(int mode)
    {
        main_->ShowSummaries(mode);
        QApplication::processEvents();
        return Session().OpenWindow<app::TfZestawienia>("TfZestawienia");
    }
    void CloseWindow()
    {
        if (auto* w = Session().OpenWindow("TfZestawienia"))
            app::ChildFrame(w)->close();
        QApplication::processEvents();
    }
};

std::vector<std::string> Describe(const app::TfZestawienia& w)
{
    std::vector<std::string> out;
    for (app::TParamPanel* p : w.ShownPanels())
        out.push_back(p->objectName().toStdString() + "|" + p->Caption());
    return out;
}

TEST_F(SummariesTest, EachModeShowsItsCaptionAndPanelsInOrder)
{
    struct Case {
        int mode;
        std::string caption;
        std::vector<std::string> panels;
        bool templatePanels;
    };
    const std::string onDay = "paDataDo| Na dzień (data dok.)";
    const std::vector<Case> cases = {
        {1, "Stan wyposażenia (ilość w grupach)", {onDay, "paNieZero| Tylko stany niezerowe"}, false},
        {3, "Stan wyposażenia u użytkowników",
         {onDay, "paUz| Użytkownik", "paOsoba|     drukować osobę odpowiedzialną", "paGrupa| Grupa wyposażenia",
          "paGrupa1|     uwzględnić podgrupy", "paNieZero| Tylko stany niezerowe"},
         true},
        {6, "Obroty wyposażenia",
         {"paDataOd| Stan początkowy (data dok.)", "paDataDo| Stan końcowy (data dok.)", "paGrupa| Grupa wyposażenia",
          "paGrupa1|     uwzględnić podgrupy", "paSymbol| Symbol", "paCo| Drukować", "paNieZero| Tylko stany niezerowe"},
         false},
        {7, "Dokument", {"paTyp| Typ dokumentu", "paDataOd| Data dokumentu", "paSymbol| Numer dokumentu"}, true},
        {8, "Arkusz spisu z natury",
         {onDay, "paUz| Użytkownik", "paGrupa| Grupa wyposażenia", "paGrupa1|     uwzględnić podgrupy",
          "paKolejnosc| Kolejność", "paNieZero| Tylko stany niezerowe", "paDruk| Drukować 2 puste linie"},
         false},
        {11, "Zestawienie dokumentów",
         {"paTyp| Typ dokumentu", "paDataOd| od daty", "paDataDo| do daty", "paUz| Użytkownik",
          "paGrupa| Grupa wyposażenia", "paGrupa1|     uwzględnić podgrupy", "paOsoba| Sumować uzytkownikami i grupami"},
         false},
        {13, "Stan wyposażenia wg lokalizacji",
         {onDay, "paUz| Użytkownik", "paLokalizacja| Lokalizacja (maska)", "paGrupa| Grupa wyposażenia",
          "paGrupa1|     uwzględnić podgrupy", "paKolejnosc| Kolejność"},
         true},
    };
    for (const Case& c : cases) {
        app::TfZestawienia* w = Open(c.mode);
        ASSERT_NE(w, nullptr) << c.mode;
        EXPECT_EQ(w->Caption(), c.caption);
        EXPECT_EQ(Describe(*w), c.panels) << c.mode;
        EXPECT_EQ(w->paWzorzec->isVisibleTo(w), c.templatePanels) << c.mode;
        EXPECT_EQ(w->paEdWydr->isVisibleTo(w), c.templatePanels) << c.mode;
        CloseWindow();
    }
    // Mode 6 starts at 1 January of this year, mode 13 lists "Symbol", "Nazwa".
    app::TfZestawienia* w = Open(6);
    int y = 0, m = 0, d = 0;
    plat::DecodeDate(plat::Date(), y, m, d);
    EXPECT_EQ(w->xDataOd->ValueAsString(), plat::FormatDateTime("dd-mm-yyyy", plat::EncodeDate(y, 1, 1)));
    CloseWindow();
    w = Open(13);
    EXPECT_EQ(w->xKolejnosc->itemText(1).toStdString(), "Nazwa");
    CloseWindow();
    // An unknown mode closes its window at once.
    Open(4);
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfZestawienia"), nullptr);
}

TEST_F(SummariesTest, SettingsOfTheWindow)
{
    Session().TemplatesFolder = "/wzorce/";
    app::WriteRegString("WinPrefs\\fZestawienia", "Wzorzec3", "/moje/StanUz2.zu3");
    struct Case {
        int mode;
        std::string zamknij;   // stored before opening
        bool checked;
        std::string templateFile;
    };
    for (const Case& c : std::vector<Case>{{3, "0", false, "/moje/StanUz2.zu3"},
                                           {13, "1", true, "/wzorce/StanLok.zu3"},
                                           {7, "x", true, "/wzorce/Dok.zu3"}}) {
        app::WriteRegString("WinPrefs\\fZestawienia", "Zamknij", c.zamknij);
        app::TfZestawienia* w = Open(c.mode);
        EXPECT_EQ(w->kZamknij->isChecked(), c.checked) << c.mode;
        EXPECT_EQ(w->xWzorzec->text().toStdString(), c.templateFile);
        w->kZamknij->setChecked(!c.checked);
        CloseWindow();
        EXPECT_EQ(app::ReadRegString("WinPrefs\\fZestawienia", "Zamknij"), c.checked ? "0" : "1");
    }
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fZestawienia", "Wzorzec13"), app::RegMissing);

    // "Przeglądaj..": the chosen file goes into the template field, for this window only.
    testsupport::TempDir folder;
    const std::string file = folder.path() + "/StanUz9.zu3";
    QFile(QString::fromStdString(file)).open(QIODevice::WriteOnly);
    std::vector<std::string> asked;
    std::string chosen = file;
    plat::SetFileDialogHook([&](const plat::TFileDialogRequest& request) {
        asked.push_back(request.caption.toStdString() + "|" + request.nameFilters.value(0).toStdString());
        return plat::TFileChoice{!chosen.empty(), QString::fromStdString(chosen), {}};
    });
    app::TfZestawienia* w = Open(3);
    w->klWzorzec->click();
    EXPECT_EQ(w->xWzorzec->text().toStdString(), file);
    chosen.clear();   // cancelled: the field keeps its file
    w->klWzorzec->click();
    EXPECT_EQ(w->xWzorzec->text().toStdString(), file);
    plat::SetFileDialogHook(nullptr);
    EXPECT_EQ(asked, std::vector<std::string>(2, "Gdzie jest plik szablonu wydruku ?|Stan wyposażenia u użytkowników "
                                                 "(StanUz*.zu3)"));
    CloseWindow();
    EXPECT_EQ(app::ReadRegString("WinPrefs\\fZestawienia", "Wzorzec3"), "/moje/StanUz2.zu3");
}

TEST_F(SummariesTest, CollectingTheParameters)
{
    app::TfZestawienia* w = Open(11);
    w->xDataOd->SetHasValue(false);
    EXPECT_FALSE(w->CollectParameters());   // a date is missing
    w->xDataOd->SetHasValue(true);
    w->xDataOd->SetDate(plat::EncodeDate(2024, 3, 5));
    w->xTyp->setCurrentIndex(1);
    w->xOsoba->setChecked(true);
    ASSERT_TRUE(w->CollectParameters());
    EXPECT_EQ(w->Params.DateFromText, "05-03-2024");
    EXPECT_EQ(w->Params.DocType, 2);
    EXPECT_EQ(w->Params.PrintChoice, 1);
    EXPECT_EQ(w->ReportFormName(), "TrDokZu");
    w->xOsoba->setChecked(false);
    ASSERT_TRUE(w->CollectParameters());
    EXPECT_EQ(w->ReportFormName(), "TrDokZ");
    CloseWindow();

    w = Open(8);
    w->xDruk->setChecked(true);
    w->xKolejnosc->setCurrentIndex(1);
    ASSERT_TRUE(w->CollectParameters());
    EXPECT_EQ(w->ReportFormName(), "TrArkuszInw1");
    EXPECT_EQ(w->Params.SortOrder, 1);
    CloseWindow();

    w = Open(7);
    w->xSymbol->clear();
    DialogAnswerer answerer;
    EXPECT_FALSE(w->CollectParameters());   // no document number: asked for
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].text, "\nPodaj numer dokumentu");
    CloseWindow();

    app::TSummaryParams p;
    p.SummaryMode = 13;
    p.LocationMask = "P1*";
    p.GroupCode = "01";
    EXPECT_EQ(app::TemplateRestrictions(p), "'lokalizacja: P1*,  grupa: 01'");
    p.SummaryMode = 3;
    p.UserCode = "U1";
    EXPECT_EQ(app::TemplateRestrictions(p), "'użytkownik: U1,  grupa: 01'");
}

// What one run collected: the parameters that no longer hold the marks set before it.
std::string Collected(const app::TSummaryParams& p)
{
    std::string out;
    const auto add = [&out](bool changed, const std::string& text) {
        if (changed)
            out += (out.empty() ? "" : " ") + text;
    };
    add(p.DateFromText != "-", "From=" + p.DateFromText);
    add(p.DateToText != "-", "To=" + p.DateToText);
    add(p.DocType != 9, "Type=" + std::to_string(p.DocType));
    add(p.Subgroups != 9, "Sub=" + std::to_string(p.Subgroups));
    add(p.NonZero != 0, "NonZero=" + std::to_string(p.NonZero));
    add(p.PrintPerson != 9, "Person=" + std::to_string(p.PrintPerson));
    add(p.SortOrder != 9, "Sort=" + std::to_string(p.SortOrder));
    add(p.SymbolText != "-", "Symbol=" + p.SymbolText);
    add(p.PrintChoice != 0, "Choice=" + std::to_string(p.PrintChoice));
    add(p.LocationMask != "-", "Mask=" + p.LocationMask);
    add(p.TemplatePath != "-", "Template=" + p.TemplatePath);
    return out;
}

TEST_F(SummariesTest, EachModeCollectsWhatItsPanelsHold)
{
    struct Case {
        int mode;
        std::string collected;
    };
    const std::string from = "From=05-03-2024", to = "To=06-03-2024";
    const std::vector<Case> cases = {
        {1, to + " NonZero=1"},
        {2, to + " Sub=1 NonZero=1"},
        {3, to + " Sub=1 NonZero=1 Person=1 Template=t.zu3"},
        {6, from + " " + to + " Sub=1 NonZero=1 Symbol=S1 Choice=2"},
        {7, from + " Type=3 Symbol=S1 Template=t.zu3"},
        {8, to + " Sub=1 NonZero=1 Sort=1"},
        {9, to + " Sub=1 NonZero=1"},
        {11, from + " " + to + " Type=3 Sub=1 Choice=1"},
        {12, from + " " + to + " Sub=1 NonZero=1 Symbol=S1 Choice=2"},
        {13, to + " Sub=1 Sort=1 Mask=L1 Template=t.zu3"},
    };
    for (const Case& c : cases) {
        app::TfZestawienia* w = Open(c.mode);
        ASSERT_NE(w, nullptr) << c.mode;
        // Every control holds a value, whether its panel is shown or not.
        w->xDataOd->SetHasValue(true);
        w->xDataOd->SetDate(plat::EncodeDate(2024, 3, 5));
        w->xDataDo->SetHasValue(true);
        w->xDataDo->SetDate(plat::EncodeDate(2024, 3, 6));
        w->xTyp->setCurrentIndex(2);
        for (QCheckBox* box : {w->xTak, w->xNieZero, w->xOsoba})
            box->setChecked(true);
        w->xSymbol->setText(" S1 ");
        w->xKolejnosc->setCurrentIndex(1);
        w->xCo->setCurrentIndex(2);
        w->xLokalizacja->setText("L1");
        w->xWzorzec->setText("t.zu3");
        app::TSummaryParams& p = w->Params;
        p.DateFromText = p.DateToText = p.SymbolText = p.LocationMask = p.TemplatePath = "-";
        p.DocType = p.Subgroups = p.PrintPerson = p.SortOrder = 9;
        ASSERT_TRUE(w->CollectParameters()) << c.mode;
        EXPECT_EQ(Collected(p), c.collected) << c.mode;
        CloseWindow();
    }
}

TEST_F(SummariesTest, TemplateModesSayWhatIsMissing)
{
    DialogAnswerer answerer;
    Session().TemplatesFolder = "/nonexistent/";
    for (int mode : {3, 13}) {
        app::TfZestawienia* w = Open(mode);
        w->kZamknij->setChecked(true);
        w->xLokalizacja->setText("Magazyn*");
        const std::string path = w->xWzorzec->text().toStdString();
        w->btnYES->click();
        QApplication::processEvents();
        ASSERT_FALSE(answerer.shown().empty()) << mode;
        EXPECT_EQ(answerer.shown().back().text, std::string(app::kTemplateMissing) + "\n" + path);
        // Nothing ran: the window stays with what was chosen, for another template.
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w) << mode;
        EXPECT_EQ(w->xWzorzec->text().toStdString(), path);
        EXPECT_EQ(w->xLokalizacja->text().toStdString(), "Magazyn*");
        CloseWindow();
    }
    app::TfZestawienia* w = Open(13);
    answerer.clear();
    // Without a designer installed "Edycja wydruku" says so; the program installs one at start-up
    // (SummaryTemplates edits a template in it, logged in).
    const report::TfrxDesignerClass installed = report::frxDesignerClass();
    report::frxDesignerClass() = nullptr;
    w->klEdWydr->click();
    report::frxDesignerClass() = installed;
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown().back().text, app::kDesignerMissing);
    EXPECT_NE(Session().OpenWindow("TfZestawienia"), nullptr) << "stays open after editing";
    CloseWindow();
}

// The document print without a document number, asked for by "Edycja wydruku" or "&Tak" as a
// clerk clicks them: the window asks for the number and puts the focus on it; nothing runs.
TEST_F(SummariesTest, ADocumentPrintWithoutANumberAsksForIt)
{
    testsupport::ParkMouse();
    // Were the designer asked for, it would say that none is installed.
    const report::TfrxDesignerClass installed = report::frxDesignerClass();
    report::frxDesignerClass() = nullptr;
    const auto restore = qScopeGuard([&] { report::frxDesignerClass() = installed; });
    app::TfZestawienia* w = Open(7);
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(app::ChildFrame(w)->window());
    QTest::mouseClick(w->xSymbol, Qt::LeftButton, {}, QPoint(5, w->xSymbol->height() / 2));
    testsupport::TypeToFocus(*w, "  ");
    for (QPushButton* button : {w->klEdWydr, w->btnYES}) {
        SCOPED_TRACE(button->text().toStdString());
        DialogAnswerer answerer;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].title, " U W A G A !!!");
        EXPECT_EQ(answerer.shown()[0].text, "\nPodaj numer dokumentu");
        EXPECT_EQ(QApplication::focusWidget(), w->xSymbol);
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w) << "stays open";
    }
    CloseWindow();
}

// Qt's own windows in the program speak Polish, as the program does: a file dialog (Qt's own, as
// "Przeglądaj.." opens it and as the exports ask for a file to write) and a text field's menu.
TEST_F(SummariesTest, QtsOwnFileDialogAndTextMenuSpeakPolish)
{
    testsupport::ParkMouse();
    app::TfZestawienia* w = Open(7);
    ASSERT_NE(w, nullptr);
    QWidget* frame = app::ChildFrame(w);
    QApplication::setActiveWindow(frame->window());

    // The template's file dialog, opened by a click on "Przeglądaj..".
    std::map<std::string, std::string> texts;
    testsupport::AnswerNextModalOf<QFileDialog>([&](QFileDialog& dialog) {
        QApplication::processEvents();
        for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (auto* l = dialog.findChild<QLabel*>(label))
                texts[label] = l->text().toStdString();
        if (auto* box = dialog.findChild<QDialogButtonBox*>("buttonBox"))
            for (QAbstractButton* b : box->buttons())
                texts[box->buttonRole(b) == QDialogButtonBox::RejectRole ? "reject" : "accept"] = b->text().toStdString();
        EXPECT_TRUE(testsupport::SaveShot(dialog.grab().toImage(), "file-dialog.png"));
        dialog.reject();
    });
    QTest::mouseClick(w->klWzorzec, Qt::LeftButton, {}, w->klWzorzec->rect().center());
    QApplication::processEvents();
    const std::map<std::string, std::string> polish = {{"lookInLabel", "Szukaj w:"}, {"fileNameLabel", "Nazwa &pliku:"},
                                                       {"fileTypeLabel", "Pliki rodzaju:"}, {"accept", "&Otwórz"},
                                                       {"reject", "Anuluj"}};
    EXPECT_EQ(texts, polish);

    // A file to write, as the exports ask for it: the dialog's own title.
    std::string title;
    testsupport::AnswerNextModalOf<QFileDialog>([&](QFileDialog& dialog) {
        title = dialog.windowTitle().toStdString();
        dialog.reject();
    });
    plat::TFileDialogRequest save;
    save.owner = w;
    save.kind = plat::TFileDialogKind::Save;
    save.ownDialog = true;
    plat::RunFileDialog(save);
    EXPECT_EQ(title, "Zachowaj jako");

    // The menu of a text field, opened by a right click into it.
    QStringList items;
    QTimer menus;
    QObject::connect(&menus, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text().section('\t', 0, 0);
        EXPECT_TRUE(testsupport::SaveShot(menu->grab().toImage(), "text-menu.png"));
        menu->close();
    });
    menus.start(10);
    QTest::mouseClick(main_->windowHandle(), Qt::RightButton, {}, w->xSymbol->mapTo(main_.get(), QPoint(5, 5)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !items.isEmpty(); }, 10000));
    EXPECT_EQ(items.join('|').toStdString(), "&Cofnij|&Przywróć|W&ytnij|S&kopiuj|&Wklej|Usuń|Zaznacz wszystko");
    CloseWindow();
}

// The window as a clerk drives it: a click puts the focus into the number, keys go to whatever
// has the focus, keys the window does not handle change nothing else, Enter runs the print (no
// template here: the message, and the window stays) and Escape closes the window.
TEST_F(SummariesTest, KeysOfAClerkGoToTheFocusedFieldAndEnterAndEscapeAnswerTheWindow)
{
    auto shoot = [&](QWidget* window, const std::string& name) {
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        EXPECT_TRUE(testsupport::SaveShot(shot, QString::fromStdString(name)));
        return shot;
    };
    DialogAnswerer answerer;
    Session().TemplatesFolder = "/nonexistent/";
    app::TfZestawienia* w = Open(7);
    ASSERT_NE(w, nullptr);
    QWidget* frame = app::ChildFrame(w);
    ASSERT_NE(frame, nullptr);
    QApplication::setActiveWindow(frame->window());
    QTest::mouseClick(w->xSymbol, Qt::LeftButton, {}, QPoint(5, w->xSymbol->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), w->xSymbol);
    const QImage empty = w->xSymbol->grab().toImage();
    QTest::keyClicks(QApplication::focusWidget(), "R1/2024");
    EXPECT_EQ(w->xSymbol->text().toStdString(), "R1/2024");
    EXPECT_NE(w->xSymbol->grab().toImage(), empty) << "the number is shown";
    const QImage shown = shoot(frame, "fZestawienia-7.png");
    EXPECT_FALSE(shown.isNull());

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* symbol;  // the number afterwards
    };
    const Key keys[] = {
        {Qt::Key_A, Qt::ControlModifier, "R1/2024"}, {Qt::Key_C, Qt::ControlModifier, "R1/2024"},
        {Qt::Key_V, Qt::ControlModifier, "R1/2024"}, {Qt::Key_End, Qt::NoModifier, "R1/2024"},
        {Qt::Key_X, Qt::NoModifier, "R1/2024x"},     {Qt::Key_5, Qt::NoModifier, "R1/2024x5"},
        {Qt::Key_F1, Qt::NoModifier, "R1/2024x5"},   {Qt::Key_Tab, Qt::NoModifier, "R1/2024x5"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "R1/2024x5"},
    };
    for (const Key& k : keys) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << k.key;
        QTest::keyClick(focus, k.key, k.mods);
        QApplication::processEvents();
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w) << k.key;
        EXPECT_EQ(w->xSymbol->text().toStdString(), k.symbol) << k.key;
        EXPECT_EQ(frame->grab().toImage().size(), shown.size()) << k.key;
    }
    EXPECT_TRUE(answerer.shown().empty());

    // Enter in the number runs the print: no template, so the message and the window stays.
    QTest::mouseClick(w->xSymbol, Qt::LeftButton, {}, QPoint(5, w->xSymbol->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), w->xSymbol);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(answerer.shown().size(), 1u);
    EXPECT_EQ(answerer.shown()[0].text.rfind(app::kTemplateMissing, 0), 0u);
    ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w);

    // Escape is "&Nie".
    QApplication::setActiveWindow(frame->window());
    QTest::mouseClick(w->xSymbol, Qt::LeftButton, {}, QPoint(5, w->xSymbol->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), w->xSymbol);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Session().OpenWindow("TfZestawienia"), nullptr);

    // The stock list's parameters, to look at.
    app::TfZestawienia* stock = Open(2);
    ASSERT_NE(stock, nullptr);
    EXPECT_FALSE(shoot(app::ChildFrame(stock), "fZestawienia-2.png").isNull());
    CloseWindow();
}

// Dates typed into the summaries window's date box as a clerk types them: the focus put there by a
// click on the day, then the keys to the focused widget. Digits fill the part under the caret
// and move on when it is full; separators are optional; Home goes back to the day; a selection
// over the whole date is typed over from the day.
TEST_F(SummariesTest, DatesAreTypedIntoTheDateBoxAsAClerkTypesThem)
{
    DialogAnswerer answerer;
    app::TfZestawienia* w = Open(11);
    ASSERT_NE(w, nullptr);
    QWidget* frame = app::ChildFrame(w);
    ASSERT_NE(frame, nullptr);
    QApplication::setActiveWindow(frame->window());
    QDateTimeEdit* picker = w->xDataOd->Picker();
    auto* line = picker->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // A click at the left of the box puts the caret in the day.
    const auto clickDay = [&] {
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
        QApplication::processEvents();
    };
    const auto keys = [&](const QString& text) {
        for (const QChar c : text) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            QTest::keyClicks(focus, QString(c));
        }
        QApplication::processEvents();
    };
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, k, mods);
        QApplication::processEvents();
    };
    enum Start { ClickDay, Home, SelectAll };
    struct Case {
        Start start;
        QString typed;
        std::string date;   // afterwards
    };
    const std::vector<Case> cases = {
        {Home, "10-01-2024", "10-01-2024"},
        {ClickDay, "25", "25-01-2024"},
        {Home, "03112023", "03-11-2023"},
        {SelectAll, "05.03.2022", "05-03-2022"},
        {SelectAll, "7-8-2021", "07-08-2021"},
        {ClickDay, "31", "31-08-2021"},
        {Home, "3112", "31-12-2021"},
        {Home, "29022024", "29-02-2024"},
        {SelectAll, "31122025", "31-12-2025"},
        {ClickDay, "4", "04-12-2025"},
        {Home, "1/6/2020", "01-06-2020"},
    };
    for (const Case& c : cases) {
        clickDay();
        ASSERT_EQ(QApplication::focusWidget(), picker) << c.typed.toStdString();
        if (c.start == Home)
            key(Qt::Key_End), key(Qt::Key_Home);
        if (c.start == SelectAll)
            key(Qt::Key_A, Qt::ControlModifier);
        keys(c.typed);
        EXPECT_EQ(w->xDataOd->ValueAsString(), c.date) << c.typed.toStdString();
        // The box shows the date.
        EXPECT_EQ(line->text().toStdString(), c.date) << c.typed.toStdString();
    }
    EXPECT_TRUE(testsupport::SaveShot(frame->grab().toImage(), "fZestawienia-11-date.png"));
    const testsupport::SteadyCursor steady;
    clickDay();
    const QImage shown = w->xDataOd->grab().toImage();

    // Keys the box does not take for a date leave the date and the window as they were.
    for (const auto& [k, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_X, {}}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F1, {}}}) {
        clickDay();
        key(k, mods);
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w) << k;
        EXPECT_EQ(w->xDataOd->ValueAsString(), "01-06-2020") << k;
    }
    clickDay();
    EXPECT_EQ(w->xDataOd->grab().toImage(), shown) << "the box shows the same date";
    // The typed date is the one the summary takes.
    ASSERT_TRUE(w->CollectParameters());
    EXPECT_EQ(w->Params.DateFromText, "01-06-2020");
    EXPECT_TRUE(answerer.shown().empty());
    CloseWindow();
}

// A receipt window with a current document.
class FakeReceipt : public app::TTaskWindow, public app::DocumentSource {
public:
    explicit FakeReceipt(app::TSession& session) : TTaskWindow(session, "TfRozchod") { SetName("fRozchod"); }
    bool CurrentDocument(int& type, plat::TDateTime& date, std::string& number) const override
    {
        type = 2;
        date = plat::EncodeDate(2024, 2, 1);
        number = "R/7/2024";
        return true;
    }
};

TEST_F(SummariesTest, DocumentModeTakesTheDocumentOfTheOpenWindow)
{
    app::TfZestawienia* w = Open(7);
    EXPECT_EQ(w->xTyp->currentIndex(), 0);
    EXPECT_EQ(w->xSymbol->text().toStdString(), "");
    CloseWindow();

    app::SetTaskWindowFactory("TfRozchod", [](app::TSession& s) { return new FakeReceipt(s); });
    app::OpenTaskWindow(Session(), "TfRozchod");
    w = Open(7);
    EXPECT_EQ(w->xTyp->currentIndex(), 1);
    EXPECT_EQ(w->xDataOd->ValueAsString(), "01-02-2024");
    EXPECT_EQ(w->xSymbol->text().toStdString(), "R/7/2024");
    CloseWindow();
    app::SetTaskWindowFactory("TfRozchod", {});
}

// Closes every preview window that opens, after noting its page text.
class PreviewCloser {
public:
    PreviewCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<app::TfMojePreview*>(w);
                    p && p->isVisible() && p->Printer() && p->Printer()->Finished()) {
                    pages.push_back(p->Printer()->PageCount());
                    p->ExitButton->click();
                }
        });
        timer_.start();
    }
    std::vector<int> pages;

private:
    QTimer timer_;
};

TEST_F(SummariesTest, ListsOfTheDemoRegisterAndTheSessionChoiceStaysLocked)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    app::TSummaryParams params;
    params.DateFrom = plat::EncodeDate(2000, 1, 1);
    params.DateTo = plat::EncodeDate(2099, 12, 31);
    params.DateFromText = "01-01-2000";
    params.DateToText = "31-12-2099";
    params.Unit = Session().Unit;
    for (int type : {1, 2, 3})
        for (const std::string& name : app::ReportFormNames()) {
            if (type > 1 && name.rfind("TrDok", 0) != 0)
                continue;
            params.DocType = type;
            auto form = app::CreateReportForm(name, params);
            AsEvent([&] {
                form->FormCreate(Session());
                form->qRep->Prepare();
            });
            EXPECT_GT(form->qRep->Printer().PageCount(), 0) << name << " " << type;
            EXPECT_TRUE(reporttest::HasText(form->qRep->Printer().Pages(), 0, app::FormatVersionText(Session()))) << name;
        }

    // A run from the summaries window: the preview opens and closes, and the database and
    // unit choice stays locked while the summaries window is open.
    PreviewCloser closer;
    app::TfZestawienia* w = Open(2);
    w->kZamknij->setChecked(false);
    AsEvent([&] { w->btnYES->click(); });
    ASSERT_EQ(closer.pages.size(), 1u);
    EXPECT_GT(closer.pages[0], 0);
    EXPECT_NE(Session().OpenWindow("TfZestawienia"), nullptr);
    EXPECT_FALSE(main_->WybrBaza->isEnabled());
    EXPECT_FALSE(main_->WybrJK->isEnabled());
    // The menu's direct previews.
    AsEvent([&] { app::PreviewReportForm(Session(), "TrWykazGrup"); });
    EXPECT_EQ(closer.pages.size(), 2u);
    CloseWindow();
    EXPECT_TRUE(main_->WybrBaza->isEnabled());
}


// A date its month does not have typed into the date box and a click straight on a button of the
// window, or the button's Alt letter: that ends the typing, the date is refused with its message,
// and the button is not pressed (the summary is not run with the date the box went back to, the
// window is not closed); the box shows the old date and keeps the focus. Keys the box does not
// take then leave it so, and a date that exists, typed the same way, is run by the same click.
TEST_F(SummariesTest, AClickThatEndsARefusedDatePressesNothing)
{
    LoginTo("ZESTAWIENIA", "ADMIN", "admin", 1);
    testsupport::ParkMouse();
    const testsupport::SteadyCursor steady;
    PreviewCloser closer;
    struct Case {
        int mode;
        const char* button;
        Qt::Key altLetter = Qt::Key(0);   // the button's Alt letter in place of the click
    };
    for (const Case& c : std::vector<Case>{{11, "btnYES"}, {11, "btnNO"}, {7, "klEdWydr"}, {7, "btnYES"},
                                           {11, "btnYES", Qt::Key_T}, {11, "btnNO", Qt::Key_N}}) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + c.button + (c.altLetter ? " Alt" : ""));
        app::TfZestawienia* w = Open(c.mode);
        ASSERT_NE(w, nullptr);
        w->kZamknij->setChecked(false);
        QWidget* frame = app::ChildFrame(w);
        QApplication::setActiveWindow(frame->window());
        auto* button = w->findChild<QPushButton*>(c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QSignalSpy pressed(button, &QAbstractButton::pressed);
        const size_t ran = closer.pages.size();
        QDateTimeEdit* picker = w->xDataOd->Picker();
        auto* line = picker->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        w->xDataOd->SetValueAsString("15-01-2024");
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
        ASSERT_EQ(QApplication::focusWidget(), picker);
        testsupport::ParkMouse();   // the pointer hovers neither the box nor a button
        const auto boxShot = [&] { return w->xDataOd->grab().toImage().convertToFormat(QImage::Format_RGB32); };
        // Under a window manager the message window takes the focus and gives it back to the
        // program's window some time after it has closed.
        const auto backInTheBox = [&] {
            return QTest::qWaitFor([&] {
                return QApplication::activeWindow() == frame->window() && QApplication::focusWidget() == picker;
            }, 10000);
        };
        const QImage before = boxShot();

        DialogAnswerer answerer;
        testsupport::TypeToFocus(*w, "3104");   // 31-04-2024: April has no 31st
        if (c.altLetter)
            testsupport::KeyToFocus(*w, c.altLetter, Qt::AltModifier);
        else
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answerer.shown().empty(); }, 10000));
        QApplication::processEvents();
        EXPECT_EQ(pressed.count(), 0) << "the click pressed the button";
        EXPECT_EQ(closer.pages.size(), ran) << "the summary ran";
        ASSERT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(answerer.shown()[0].text, "Nieprawidłowa wartość");
        ASSERT_TRUE(backInTheBox()) << "the focus is on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w);
        EXPECT_EQ(w->xDataOd->ValueAsString(), "15-01-2024");
        EXPECT_EQ(line->text().toStdString(), "15-01-2024");
        EXPECT_TRUE(testsupport::SaveShot(testsupport::WindowShot(*frame),
                                          QString("refused-then-%1-%2.png").arg(c.mode).arg(c.button)));

        // Keys the box does not take for a date leave it as it was (Tab goes on to the month).
        // They go to the window the clerk sees active: the window manager may yet move the
        // activation the message window had, and a key then goes to no control of the window.
        const auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods) {
            testsupport::ActivateAsAUser(*frame);
            testsupport::KeyToFocus(*w, k, mods);
        };
        for (const auto& [k, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_X, {}}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_F1, {}}}) {
            key(k, mods);
            ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w) << k;
            EXPECT_EQ(w->xDataOd->ValueAsString(), "15-01-2024") << k;
        }
        key(Qt::Key_Home, {});
        testsupport::ParkMouse();
        EXPECT_EQ(line->text().toStdString(), "15-01-2024");
        // (Under a window manager the box's picture may differ in its frame, by the activation
        // that comes back late: the pixels are compared offscreen.)
        if (testsupport::WindowManagerOfThisRun().empty()) {
            EXPECT_EQ(boxShot(), before) << "the box shows the old date";
        }
        key(Qt::Key_Tab, {});
        ASSERT_EQ(Session().OpenWindow("TfZestawienia"), w);
        EXPECT_EQ(w->xDataOd->ValueAsString(), "15-01-2024");
        EXPECT_EQ(answerer.shown().size(), 1u);
        EXPECT_EQ(pressed.count(), 0);

        // A date that exists, ended by the same click, is the one the button runs with.
        if (c.mode == 11 && std::string(c.button) == "btnYES" && !c.altLetter) {
            testsupport::ActivateAsAUser(*frame);
            ASSERT_TRUE(backInTheBox());
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
            testsupport::TypeToFocus(*w, "3003");
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return closer.pages.size() == ran + 1; }, 10000)) << "the summary did not run";
            EXPECT_EQ(pressed.count(), 1);
            EXPECT_EQ(w->Params.DateFromText, "30-03-2024");
            EXPECT_EQ(answerer.shown().size(), 1u);
        }
        CloseWindow();
    }
}


// The same clicks and Alt letters under a real X server with a window manager, whose focus goes
// to the message window and comes back after it.
TEST(RefusedDateUnderX, AClickRightAfterARefusedDatePressesNothingUnderXvfb)
{
    testsupport::XDisplayOptions options;
    options.keyboardLayout = "pl";
    const testsupport::XvfbRerun run =
        testsupport::RerunUnderXvfb("SummariesTest.AClickThatEndsARefusedDatePressesNothing", 1, 240000, options);
    if (run.skipped)
        GTEST_SKIP() << run.why;
    EXPECT_TRUE(run.passed) << run.why;
}

} // namespace
