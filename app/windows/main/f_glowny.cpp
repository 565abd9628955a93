#include "app/windows/main/f_glowny.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/core/global_settings.h"
#include "app/core/run_guarded.h"
#include "app/core/session.h"
#include "app/core/sys_exceptions.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_search.h"
#include "app/windows/main/task_windows.h"
#include "controls/kvcbtn.h"
#include "controls/kvcformfill.h"
#include "controls/kvcsysinfo.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"
#include "platform/gui/application.h"
#include "platform/rtl/qt_text.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

// The version of the program when the executable does not state one.
constexpr const char* kProgramVersion = "1.0.0.0";

enum class Effect { None, Window, Summaries, Preview, Exit };

// The main menu: top-level menus (level 0) and their items. An item with an action takes
// part in the rights; its caption is the action's caption.
struct ItemDef {
    int level;
    const char* name;
    const char* action;   // "" = no action
    const char* caption;  // "-" = separator
    Effect effect;
    const char* target;   // window class or report form
    int mode;             // summaries mode
};

const std::vector<ItemDef> kMenu = {
    {0, "Pro", "", "&Program", Effect::None, "", 0},
    {1, "Pro_par", "Ustawienia", "Ustawienia programu", Effect::Window, "TfParametry", 0},
    {1, "Pro_zmH", "ZmianaHasla", "Zmiana hasła", Effect::Window, "TF_ChangePswrd", 0},
    {1, "Pro_Zak", "", "Zakończ", Effect::Exit, "", 0},
    {0, "Dok", "", "&Dokumenty", Effect::None, "", 0},
    {1, "Dok_1", "Dok_p", "Przychód", Effect::Window, "TfPrzychod", 0},
    {1, "Dok_2", "Dok_r", "Rozchód", Effect::Window, "TfRozchod", 0},
    {1, "Dok_3", "Dok_zm", "Zmiana miejsca użytkowania", Effect::Window, "TfZmMiejsca", 0},
    {1, "Dok_4", "Dok_prz", "Przeglądanie", Effect::Window, "TfPrzeglDok", 0},
    {0, "Kar", "", "&Kartoteki", Effect::None, "", 0},
    {1, "Kar_1", "Kar_p", "Przeglądanie", Effect::Window, "TfKartoteki", 0},
    {0, "Zest", "", "&Zestawienia", Effect::None, "", 0},
    {1, "Zest_1", "Zes_1", "Stan wyposażenia (ilość w grupach)", Effect::Summaries, "", 1},
    {1, "Zest_2", "Zes_2", "Stan wyposażenia grupami", Effect::Summaries, "", 2},
    {1, "Zest_3", "Zes_3", "Stan wyposażenia u użytkowników", Effect::Summaries, "", 3},
    {1, "Zest_9", "Zes_9", "Stan wyposażenia u użytkowników  - do zawieszki", Effect::Summaries, "", 9},
    {1, "Zest_13", "Zes_13", "Stan wyposażenia wg lokalizacji", Effect::Summaries, "", 13},
    {1, "N1", "", "-", Effect::None, "", 0},
    {1, "Zest_6", "Zes_6", "Obroty wyposażenia", Effect::Summaries, "", 6},
    {1, "Zest_12", "Zes_12", "Obroty wyposażenia użytkownikami", Effect::Summaries, "", 12},
    {1, "Zest_7", "Zes_7", "Dokument", Effect::Summaries, "", 7},
    {1, "Zestwieniedokumentw1", "Zes_11", "Zestwienie dokumentów", Effect::Summaries, "", 11},
    {1, "N2", "", "-", Effect::None, "", 0},
    {1, "Zest_8", "Zes_8", "Arkusz inwentaryzacyjny", Effect::Summaries, "", 8},
    {1, "Zest_5", "Zes_10", "Arkusz inwentaryzacyjny - pusty", Effect::Preview, "TrArkuszInwP", 0},
    {1, "N3", "", "-", Effect::None, "", 0},
    {1, "Zest_4", "Zes_4", "Wykaz grup", Effect::Preview, "TrWykazGrup", 0},
    {1, "Zest_10", "Zes_5", "Wykaz użytkowników", Effect::Preview, "TrWykazUz", 0},
    {0, "Slo", "", "&Słowniki", Effect::None, "", 0},
    {1, "Slo_JK", "JednKalk", "Jednostki ", Effect::Window, "TfJednKalk", 0},
    {1, "N4", "", "-", Effect::None, "", 0},
    {1, "Slo_ObiektyE", "Grupy", "Grupy wyposażenia", Effect::Window, "TfObiekty", 0},
    {1, "Slo_uz", "Uzytkownicy", "Użytkownicy", Effect::Window, "TfUzytkownicy", 0},
    {1, "N5", "", "-", Effect::None, "", 0},
    {1, "Slo_Jm", "Jm", "Jednostki miary", Effect::Window, "TF_tsl_JM", 0},
    {0, "Inn", "", "&Inne", Effect::None, "", 0},
    {1, "Inn_OProg", "", "1. O programie...", Effect::Window, "TfOProgramie", 0},
    {1, "Inn_Menu", "InfMenu", "2. Informacja o menu", Effect::Window, "TF_MenuPr", 0},
    {1, "Inn_Pom", "", "3. Pomoc", Effect::None, "", 0},
};

const ItemDef* FindDef(const std::string& name, bool byAction)
{
    for (const ItemDef& d : kMenu)
        if (name == (byAction ? d.action : d.name))
            return &d;
    return nullptr;
}

enum class Glyph { Exit, AllRecords };

// One 16 x 16 cell of a tool bar glyph on the transparent colour (magenta).
void PaintGlyph(QPainter& p, Glyph glyph, bool disabled)
{
    const auto colour = [disabled](QColor c) { return disabled ? QColor(128, 128, 128) : c; };
    p.setPen(colour(Qt::black));
    if (glyph == Glyph::Exit) {
        // An open door with an arrow leaving through it.
        p.fillRect(QRect(2, 1, 8, 14), colour(QColor(128, 64, 0)));
        p.drawRect(QRect(2, 1, 8, 14));
        p.fillRect(QRect(4, 3, 4, 10), disabled ? QColor(192, 192, 192) : QColor(255, 255, 0));
        p.setPen(colour(QColor(0, 128, 0)));
        p.setBrush(colour(QColor(0, 128, 0)));
        p.drawRect(QRect(8, 7, 4, 2));
        p.drawPolygon(QPolygon({QPoint(12, 4), QPoint(15, 8), QPoint(12, 12)}));
    } else {
        // A page of rows with an arrow fetching all of them.
        p.fillRect(QRect(1, 1, 10, 14), colour(Qt::white));
        p.drawRect(QRect(1, 1, 10, 14));
        for (int y = 4; y <= 12; y += 2)
            p.drawLine(3, y, 9, y);
        p.setPen(colour(QColor(0, 0, 128)));
        p.setBrush(colour(QColor(0, 0, 128)));
        p.drawRect(QRect(12, 2, 1, 8));
        p.drawPolygon(QPolygon({QPoint(10, 10), QPoint(15, 10), QPoint(12, 14)}));
    }
    p.setBrush(Qt::NoBrush);
}

// The two-image glyph strip of a tool bar button: up, then disabled.
QImage GlyphStrip(Glyph glyph)
{
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 255));
    QPainter p(&strip);
    PaintGlyph(p, glyph, false);
    p.translate(16, 0);
    PaintGlyph(p, glyph, true);
    p.end();
    return strip;
}

kvc::TKvcSpeedButton* ToolButton(QToolBar* bar, const char* name, const char* hint, Glyph glyph)
{
    auto* button = new kvc::TKvcSpeedButton(bar);
    button->setObjectName(name);
    button->setToolTip(plat::ToQString(hint));
    button->SetStyle(kvc::ubsExplorer);
    plat::TBitmap strip;
    strip.SetImage(GlyphStrip(glyph));
    button->SetGlyph(&strip);
    button->SetNumGlyphs(2);
    button->setFixedSize(23, 22);
    bar->addWidget(button);
    return button;
}

} // namespace

TfGlowny::TfGlowny(TSession& session, QWidget* parent) : plat::TForm(parent), session_(session)
{
    SetName("fGlowny");
    SetCaption("Vuskan (ewidencja wyposażenia)");

    // The error handler comes first, so every later failure is reported.
    sysExceptions_ = std::make_unique<TSysExceptions>(session_.Connection());
    SetSysExceptions(sysExceptions_.get());
    plat::Application().SetOnException([](const std::exception& error, QObject* sender) {
        if (TSysExceptions* handler = app::SysExceptions())
            handler->HandleException(sender, error);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    WykazAkcji = new QObject(this);
    WykazAkcji->setObjectName("WykazAkcji");
    BuildMenu();
    layout->setMenuBar(MenuGlowne);

    BuildToolBars();
    layout->addWidget(CoolBAR);

    MDIArea = new QMdiArea(this);
    MDIArea->setObjectName("MDIArea");
    MDIArea->setBackground(plat::ToQColor(Color()));
    layout->addWidget(MDIArea, 1);
    // Report previews and designers of style fsMDIChild open in it.
    plat::Application().SetMDIArea(MDIArea);
    BuildBackground();

    PanelGlowny = new QLabel(this);
    PanelGlowny->setObjectName("PanelGlowny");
    PanelGlowny->setFixedHeight(25);
    PanelGlowny->setFrameShape(QFrame::Panel);
    PanelGlowny->setFrameShadow(QFrame::Sunken);
    PanelGlowny->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(PanelGlowny);

    BuildDataSets();

    OnShow = [this](plat::TForm*) { FormShow(); };
    OnCloseQuery = [this](plat::TForm*, bool& canClose) { canClose = ConfirmClose(); };

    // Stays disabled until a login succeeds.
    setEnabled(false);
    SetWindowState(plat::wsMaximized);

    session_.SetMainWindow(this, PanelGlowny, MDIArea);
}

TfGlowny::~TfGlowny()
{
    if (sysExceptions_)
        sysExceptions_->LogInfo("Program STOP.");
    if (app::SysExceptions() == sysExceptions_.get()) {
        SetSysExceptions(nullptr);
        plat::Application().SetOnException(nullptr);
    }
    if (session_.MainWindow() == this)
        session_.SetMainWindow(nullptr, nullptr, nullptr);
}

// A menu of the menu bar closed with Escape leaves the bar holding the keyboard, its title no
// more marked than the others: a letter with Alt would open a menu of the bar instead of pressing
// the button of the window the clerk works in. Once the menu is closed (and no other menu of the
// bar has opened in its place), the keyboard goes back where it was before the menu opened.
void TfGlowny::GiveTheKeysBackWhenClosed(QMenu& menu)
{
    connect(&menu, &QMenu::aboutToHide, MenuGlowne, [bar = MenuGlowne] {
        QTimer::singleShot(0, bar, [bar] {
            if (!bar->hasFocus() || QApplication::activePopupWidget())
                return;
            QKeyEvent leave(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(bar, &leave);
        });
    });
}

TfSearch& TfGlowny::SearchWindow()
{
    if (!search_)
        search_ = std::make_unique<TfSearch>(session_);
    return *search_;
}

void TfGlowny::BuildMenu()
{
    MenuGlowne = new QMenuBar(this);
    MenuGlowne->setObjectName("MenuGlowne");
    QMenu* current = nullptr;
    for (const ItemDef& d : kMenu) {
        if (d.level == 0) {
            current = MenuGlowne->addMenu(plat::ToQString(d.caption));
            current->setObjectName(d.name);
            GiveTheKeysBackWhenClosed(*current);
            menu_.push_back({d.name, d.caption, nullptr, current->menuAction(), {}});
            continue;
        }
        TMenuItem item{d.name, d.caption, nullptr, nullptr, {}};
        if (std::string(d.caption) == "-") {
            item.Item = current->addSeparator();
            item.Item->setObjectName(d.name);
        } else if (*d.action) {
            auto* action = new QAction(plat::ToQString(d.caption), WykazAkcji);
            action->setObjectName(d.action);
            action->setProperty("MenuItem", QString(d.name));
            SetActionTag(action, 1);
            action->setEnabled(false);
            const std::string name = d.action;
            connect(action, &QAction::triggered, this, [this, name] { RunAction(name); });
            current->addAction(action);
            item.Action = item.Item = action;
        } else {
            // Items outside the rights are always enabled.
            item.Item = current->addAction(plat::ToQString(d.caption));
            item.Item->setObjectName(d.name);
            const std::string name = d.name;
            connect(item.Item, &QAction::triggered, this, [this, name] {
                const ItemDef* def = FindDef(name, false);
                if (def->effect == Effect::Exit)
                    ExitClick();
                else if (def->effect == Effect::Window)
                    OpenTaskWindow(session_, def->target);
            });
        }
        menu_.back().Items.push_back(item);
    }
}

void TfGlowny::BuildToolBars()
{
    CoolBAR = new QWidget(this);
    CoolBAR->setObjectName("CoolBAR");
    auto* bands = new QHBoxLayout(CoolBAR);
    bands->setContentsMargins(0, 0, 0, 0);

    ToolBAR = new QToolBar(CoolBAR);
    ToolBAR->setObjectName("ToolBAR");
    btnEXIT = ToolButton(ToolBAR, "btnEXIT", "Zakończ", Glyph::Exit);
    btnEXIT->OnClick = [this](QObject*) { ExitClick(); };
    btnGetAllRecords = ToolButton(ToolBAR, "btnGetAllRecords", "Pobierz wszystkie pozycje", Glyph::AllRecords);
    btnGetAllRecords->OnClick = [this](QObject*) { SetQueryForAllRecords(); };
    bands->addWidget(ToolBAR);

    ToolBar1 = new QToolBar(CoolBAR);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->addWidget(new QLabel("Baza", ToolBar1));
    WybrBaza = new QComboBox(ToolBar1);
    WybrBaza->setObjectName("WybrBaza");
    WybrBaza->setEditable(false);
    WybrBaza->setToolTip("Wybierz bieżącą bazę");
    WybrBaza->setMinimumContentsLength(16);
    // The choices connect to the server: an error goes to the error handler from here, not through
    // the combo's own code (which it would leave holding what it was changing).
    connect(WybrBaza, &QComboBox::currentIndexChanged, this, [this] { RunGuarded(WybrBaza, [this] { WybrBazaChange(); }); });
    ToolBar1->addWidget(WybrBaza);
    ToolBar1->addWidget(new QLabel("Jednostka", ToolBar1));
    WybrJK = new QComboBox(ToolBar1);
    WybrJK->setObjectName("WybrJK");
    WybrJK->setEditable(false);
    WybrJK->setMaxVisibleItems(20);
    WybrJK->setMinimumContentsLength(24);
    connect(WybrJK, &QComboBox::activated, this, [this] { RunGuarded(WybrJK, [this] { WybrJKClick(); }); });
    ToolBar1->addWidget(WybrJK);
    bands->addWidget(ToolBar1, 1);
}

plat::TColor TfGlowny::Color()
{
    return plat::clTeal;
}

void TfGlowny::BuildBackground()
{
    RysujNapis = new kvc::TKvcBack(&Component());
    RysujNapis->SetName("RysujNapis");
    RysujNapis->SetPaintMode(kvc::pcOwnerDraw);
    RysujNapis->OnPaint = [this](QObject*, plat::TCanvas& canvas, const plat::TRect& dest) {
        RysujNapisPaint(canvas, dest);
    };
    RysujNapis->SetTarget(MDIArea->viewport());
}

void TfGlowny::RysujNapisPaint(plat::TCanvas& canvas, const plat::TRect& dest)
{
    canvas.Brush().SetColor(Color());
    canvas.FillRect(dest);
}

void TfGlowny::resizeEvent(QResizeEvent* event)
{
    plat::TForm::resizeEvent(event);
    // Off and on again, so the whole new area is painted.
    if (RysujNapis) {
        RysujNapis->SetEnabled(false);
        RysujNapis->SetEnabled(true);
    }
}

void TfGlowny::BuildDataSets()
{
    using plat::TFieldType;
    using plat::TParameterDirection;
    auto makeProc = [this](const char* name, const char* procedure) {
        auto* proc = new plat::TADOStoredProc(&Component());
        proc->SetName(name);
        proc->SetProcedureName(procedure);
        proc->Parameters().CreateParameter("@RETURN_VALUE", TFieldType::ftInteger, TParameterDirection::pdReturnValue);
        proc->Parameters().CreateParameter("@W_IDMod", TFieldType::ftInteger);
        proc->Parameters().CreateParameter("@W_Login", TFieldType::ftFixedChar, TParameterDirection::pdInput, 20);
        return proc;
    };
    SP_JK = makeProc("SP_JK", "fk_JKUz_Akt;1");
    SP_Menu = makeProc("SP_Menu", "wi_MenuUz;1");
    ds_JK = new plat::TDataSource(&Component());
    ds_JK->SetName("ds_JK");
    ds_JK->SetDataSet(SP_JK);
    Kvc_SysInfo = new kvc::TKvcSysInfo(&Component());
    Kvc_SysInfo->SetName("Kvc_SysInfo");
}

void TfGlowny::FormShow()
{
    const QString version = QCoreApplication::applicationVersion();
    ProgramVersion = version.isEmpty() ? kProgramVersion : version.toStdString();
    DatabaseVersion.clear();
    SetCaption("Vuskan. v" + ProgramVersion + " (Client/Server for MS-SQL 2000). ");
}

std::vector<QAction*> TfGlowny::Actions() const
{
    std::vector<QAction*> actions;
    for (const TMenuItem& top : menu_)
        for (const TMenuItem& item : top.Items)
            if (item.Action)
                actions.push_back(item.Action);
    return actions;
}

QAction* TfGlowny::FindAction(const std::string& name) const
{
    return WykazAkcji->findChild<QAction*>(plat::ToQString(name), Qt::FindDirectChildrenOnly);
}

int TfGlowny::ActionTag(const QAction* action)
{
    return action->property("Tag").toInt();
}

void TfGlowny::SetActionTag(QAction* action, int tag)
{
    action->setProperty("Tag", tag);
}

void TfGlowny::ExecuteActionByName(const std::string& name)
{
    if (QAction* action = FindAction(name))
        action->trigger();
}

void TfGlowny::RunAction(const std::string& actionName)
{
    const ItemDef* def = FindDef(actionName, true);
    if (!def)
        return;
    switch (def->effect) {
    case Effect::Window:
        OpenTaskWindow(session_, def->target);
        break;
    case Effect::Summaries:
        ShowSummaries(def->mode);
        break;
    case Effect::Preview:
        PreviewReportForm(session_, def->target);
        break;
    case Effect::Exit:
        ExitClick();
        break;
    case Effect::None:
        break;
    }
}

void TfGlowny::ShowSummaries(int mode)
{
    session_.SummaryMode = mode;
    OpenTaskWindow(session_, "TfZestawienia");
}

void TfGlowny::ExitClick()
{
    if (ConfirmClose())
        plat::Application().Terminate();
}

} // namespace app
