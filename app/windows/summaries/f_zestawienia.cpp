#include "app/windows/summaries/f_zestawienia.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "app/reports/f_moje_preview.h"
#include "app/reports/report_forms.h"
#include "app/widgets/dict_tools.h"
#include "app/widgets/vusk_improved_controls.h"
#include "app/windows/documents/document_source.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_dialog.h"
#include "app/windows/main/task_windows.h"
#include "app/windows/summaries/summary_reports.h"
#include "platform/bandreport/export_filter.h"
#include "platform/bandreport/preview.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/connection.h"
#include "platform/data/datasource.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/strings.h"

namespace app {

namespace {

constexpr const char* kSection = "WinPrefs\\fZestawienia";

// The lists of the group and user choices (PostgreSQL forms of the system's texts, which join
// the code and the name with IsNull and +).
constexpr const char* kGroupsSql =
    "SELECT *, COALESCE(Grupa,'') || ' - ' || COALESCE(Nazwa,'') AS \"NazwaGr\"\r\nFROM qxGrupy ORDER BY Grupa";
constexpr const char* kUsersSql =
    "SELECT *, COALESCE(Uz,'') || ' - ' || COALESCE(Nazwa,'') AS \"NazwaUz\"\r\nFROM qxUzytkownicy ORDER BY Uz";

plat::TDateTime FirstOfYear()
{
    int year = 0, month = 0, day = 0;
    plat::DecodeDate(plat::Date(), year, month, day);
    return plat::EncodeDate(year, 1, 1);
}

} // namespace

// ---------------------------------------------------------------- TParamPanel

TParamPanel::TParamPanel(const char* name, const char* caption, QWidget* parent)
    : QFrame(parent), caption_(new QLabel(QString::fromUtf8(caption), this))
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    caption_->setObjectName(QString(name) + "Caption");
    caption_->setMinimumWidth(220);
    layout->addWidget(caption_);
}

std::string TParamPanel::Caption() const { return caption_->text().toStdString(); }
void TParamPanel::SetCaption(const std::string& caption) { caption_->setText(QString::fromStdString(caption)); }

void TParamPanel::SetControl(QWidget* control)
{
    control->setParent(this);
    static_cast<QHBoxLayout*>(layout())->addWidget(control, 1);
}

// ---------------------------------------------------------------- the window

TfZestawienia::TfZestawienia(TSession& session, QWidget* parent) : TTaskWindow(session, "TfZestawienia", parent)
{
    SetName("fZestawienia");
    SetCaption("Zestawienia");
    SetBorderIcons(0);
    resize(520, 420);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sPar = new QScrollArea(this);
    sPar->setObjectName("sPar");
    sPar->setWidgetResizable(true);
    auto* shownArea = new QWidget;
    shown_ = new QVBoxLayout(shownArea);
    shown_->setSpacing(0);
    shown_->addStretch(1);
    sPar->setWidget(shownArea);
    layout->addWidget(sPar, 1);

    wPar = new QScrollArea(this);
    wPar->setObjectName("wPar");
    wPar->setWidgetResizable(true);
    auto* storedArea = new QWidget;
    stored_ = new QVBoxLayout(storedArea);
    wPar->setWidget(storedArea);
    wPar->hide();

    auto date = [this](const char* name) {
        auto* field = new TVusk_DateTime(this);
        field->setObjectName(name);
        field->SetKind(dtkDate);
        field->SetDateMode(dmComboBox);
        field->SetDateFormat(dfShort);
        return field;
    };
    auto check = [this](const char* name, bool checked = false) {
        auto* box = new QCheckBox(this);
        box->setObjectName(name);
        box->setChecked(checked);
        return box;
    };
    auto list = [this](const char* name, const QStringList& items) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(name);
        combo->addItems(items);
        combo->setCurrentIndex(-1);
        return combo;
    };
    auto edit = [this](const char* name) {
        auto* line = new QLineEdit(this);
        line->setObjectName(name);
        return line;
    };
    auto lookup = [this](const char* name, plat::TDataSource* source, const char* key, const char* shown) {
        auto* combo = new TVusk_DBLookupComboBox(this);
        combo->setObjectName(name);
        combo->SetListSource(source);
        combo->SetKeyField(key);
        combo->SetListField(shown);
        combo->installEventFilter(this);
        return combo;
    };

    plat::TADOConnection* connection = session_.Connection();
    auto listData = [&](const char* name, const char* sql, plat::TDataSource*& source) {
        auto* data = new plat::TADODataSet(&Component());
        data->SetName(name);
        data->SetConnection(connection);
        data->SetCommandText(sql);
        data->SetCursorType(plat::TCursorType::ctStatic);
        source = new plat::TDataSource(&Component());
        source->SetDataSet(data);
        return data;
    };
    qGrupy = listData("qGrupy", kGroupsSql, dsGrupy);
    qUz = listData("qUz", kUsersSql, dsUz);

    xDataOd = date("xDataOd");
    xDataDo = date("xDataDo");
    xGrupa = lookup("xGrupa", dsGrupy, "Grupa", "NazwaGr");
    xUz = lookup("xUz", dsUz, "Uz", "NazwaUz");
    xTak = check("xTak");
    xSymbol = edit("xSymbol");
    xKolejnosc = list("xKolejnosc", {QString::fromUtf8("Użytkownicy"), "Grupy wyposażenia"});
    xTyp = list("xTyp", {QString::fromUtf8(kDocumentTypeNames[0]), QString::fromUtf8(kDocumentTypeNames[1]),
                         QString::fromUtf8(kDocumentTypeNames[2])});
    xNieZero = check("xNieZero", true);
    xOsoba = check("xOsoba");
    xDruk = check("xDruk");
    xCo = list("xCo", {"Wszystko", "Tylko pozycje z obrotem", QString::fromUtf8("Tylko obrót (bez stanu początkowego)")});
    xCo->setCurrentIndex(0);
    xLokalizacja = edit("xLokalizacja");
    xLokalizacja->setMaxLength(50);

    paDataOd = Panel("paDataOd", " Data dokumentu od", xDataOd);
    paDataDo = Panel("paDataDo", " Data dokumentu do", xDataDo);
    paGrupa = Panel("paGrupa", " Grupa wyposażenia", xGrupa);
    paUz = Panel("paUz", " Użytkownik", xUz);
    paGrupa1 = Panel("paGrupa1", "     uwzględnić podgrupy", xTak);
    paSymbol = Panel("paSymbol", " Symbol", xSymbol);
    paKolejnosc = Panel("paKolejnosc", " Kolejność", xKolejnosc);
    paTyp = Panel("paTyp", " Typ dokumentu", xTyp);
    paNieZero = Panel("paNieZero", " Tylko stany niezerowe", xNieZero);
    paOsoba = Panel("paOsoba", "     drukować osobę odpowiedzialną", xOsoba);
    paDruk = Panel("paDruk", " Drukować 2 puste linie", xDruk);
    paCo = Panel("paCo", " Drukować", xCo);
    paLokalizacja = Panel("paLokalizacja", " Lokalizacja (maska)", xLokalizacja);

    // Template file and its editing.
    paWzorzec = new TParamPanel("paWzorzec", " Szablon wydruku", this);
    xWzorzec = edit("xWzorzec");
    paWzorzec->SetControl(xWzorzec);
    klWzorzec = new QPushButton(QString::fromUtf8("Przeglądaj.."), this);
    klWzorzec->setObjectName("klWzorzec");
    paWzorzec->SetControl(klWzorzec);
    paEdWydr = new TParamPanel("paEdWydr", "", this);
    klEdWydr = new QPushButton("Edycja wydruku", this);
    klEdWydr->setObjectName("klEdWydr");
    paEdWydr->SetControl(klEdWydr);
    layout->addWidget(paWzorzec);
    layout->addWidget(paEdWydr);

    paKlawisze = new QWidget(this);
    paKlawisze->setObjectName("paKlawisze");
    auto* keys = new QHBoxLayout(paKlawisze);
    btnYES = new QPushButton("&Tak", paKlawisze);
    btnYES->setObjectName("btnYES");
    btnYES->setDefault(true);
    btnNO = new QPushButton("&Nie", paKlawisze);
    btnNO->setObjectName("btnNO");
    kZamknij = new QCheckBox("zamknij", paKlawisze);
    kZamknij->setObjectName("kZamknij");
    kZamknij->setChecked(true);
    keys->addWidget(btnYES);
    keys->addWidget(btnNO);
    keys->addStretch(1);
    keys->addWidget(kZamknij);
    layout->addWidget(paKlawisze);

    connect(btnYES, &QPushButton::clicked, this, &TfZestawienia::btnYESClick);
    connect(btnNO, &QPushButton::clicked, this, &TfZestawienia::btnNOClick);
    connect(klWzorzec, &QPushButton::clicked, this, &TfZestawienia::klWzorzecClick);
    connect(klEdWydr, &QPushButton::clicked, this, &TfZestawienia::klEdWydrClick);

    // FormCreate.
    Params.VersionText = FormatVersionText(session_);
    Params.SummaryMode = session_.SummaryMode;
    mode_ = FindSummaryMode(Params.SummaryMode);
    if (ReadRegString(kSection, "Zamknij") == "0")
        kZamknij->setChecked(false);
    if (mode_ && mode_->UsesTemplate()) {
        Params.TemplateBase = mode_->templateBase;
        Params.TemplateTitle = mode_->templateTitle;
        const std::string stored = ReadRegString(kSection, "Wzorzec" + std::to_string(Params.SummaryMode));
        xWzorzec->setText(QString::fromStdString(stored != RegMissing ? stored
                                                                      : session_.TemplatesFolder + Params.TemplateBase + ".zu3"));
    } else {
        paWzorzec->hide();
        paEdWydr->hide();
    }

    OnShow = [this](plat::TForm*) {
        if (!shownOnce_) {
            shownOnce_ = true;
            FormShow();
        }
    };
    OnClose = [this](plat::TForm*, plat::TCloseAction& action) {
        FormClose();
        action = plat::caFree;
    };
}

TfZestawienia::~TfZestawienia() = default;

TParamPanel* TfZestawienia::Panel(const char* name, const char* caption, QWidget* control)
{
    auto* panel = new TParamPanel(name, caption, wPar->widget());
    panel->SetControl(control);
    stored_->addWidget(panel);
    return panel;
}

void TfZestawienia::ShowPanel(TParamPanel* panel, const char* caption)
{
    stored_->removeWidget(panel);
    shown_->insertWidget(shown_->count() - 1, panel);
    if (caption)
        panel->SetCaption(caption);
    shownPanels_.push_back(panel);
}

std::vector<TParamPanel*> TfZestawienia::ShownPanels() const { return shownPanels_; }

void TfZestawienia::SetDate(TVusk_DateTime* field, plat::TDateTime date)
{
    field->SetHasValue(true);
    field->SetDate(date);
}

TParamPanel* TfZestawienia::PanelOf(TSummaryPanel panel) const
{
    switch (panel) {
    case TSummaryPanel::DataOd: return paDataOd;
    case TSummaryPanel::DataDo: return paDataDo;
    case TSummaryPanel::Grupa: return paGrupa;
    case TSummaryPanel::Uz: return paUz;
    case TSummaryPanel::Grupa1: return paGrupa1;
    case TSummaryPanel::Symbol: return paSymbol;
    case TSummaryPanel::Kolejnosc: return paKolejnosc;
    case TSummaryPanel::Typ: return paTyp;
    case TSummaryPanel::NieZero: return paNieZero;
    case TSummaryPanel::Osoba: return paOsoba;
    case TSummaryPanel::Druk: return paDruk;
    case TSummaryPanel::Co: return paCo;
    case TSummaryPanel::Lokalizacja: return paLokalizacja;
    }
    return nullptr;
}

void TfZestawienia::FormShow()
{
    if (!mode_) {
        // No such summary: the window closes itself.
        QPointer<TfZestawienia> self(this);
        QMetaObject::invokeMethod(
            this, [self] {
                if (!self)
                    return;
                if (QMdiSubWindow* frame = ChildFrame(self))
                    frame->close();
                else
                    self->Close();
            },
            Qt::QueuedConnection);
        return;
    }
    SetCaption(mode_->caption);
    const plat::TDateTime today = plat::Date();
    for (const TPanelUse& use : mode_->panels) {
        TParamPanel* panel = PanelOf(use.panel);
        ShowPanel(panel, use.caption);
        if (use.date != TFirstDate::None)
            SetDate(panel == paDataOd ? xDataOd : xDataDo, use.date == TFirstDate::Today ? today : FirstOfYear());
        if (!use.items.empty()) {
            auto* list = panel->findChild<QComboBox*>();
            list->clear();
            for (const char* item : use.items)
                list->addItem(QString::fromUtf8(item));
        }
        // The lists start at their first item.
        if (use.panel == TSummaryPanel::Typ || use.panel == TSummaryPanel::Kolejnosc)
            panel->findChild<QComboBox*>()->setCurrentIndex(0);
    }
    if (mode_->fillsFromOpenDocument)
        FillDocumentFromSource();
    if (mode_->lists.Any())
        OpenLists(mode_->lists.users, mode_->lists.groups, mode_->lists.usersFirst);
    QApplication::processEvents();
}

void TfZestawienia::OpenLists(bool users, bool groups, bool usersFirst)
{
    // Without a connection there is nothing to list.
    if (!session_.Connection()->Connected())
        return;
    auto reopen = [](plat::TADODataSet* data) {
        data->Close();
        data->Open();
    };
    if (users && usersFirst)
        reopen(qUz);
    if (groups)
        reopen(qGrupy);
    if (users && !usersFirst)
        reopen(qUz);
}

void TfZestawienia::FillDocumentFromSource()
{
    for (const char* className : {"TfPrzychod", "TfRozchod", "TfZmMiejsca", "TfKartoteki", "TfPrzeglDok"}) {
        auto* source = dynamic_cast<DocumentSource*>(session_.OpenWindow(className));
        int type = 0;
        plat::TDateTime date = 0;
        std::string number;
        if (!source || !source->CurrentDocument(type, date, number))
            continue;
        xTyp->setCurrentIndex(type >= 1 && type <= 3 ? type - 1 : -1);
        SetDate(xDataOd, date);
        xSymbol->setText(QString::fromStdString(number));
        return;
    }
}

bool TfZestawienia::ReadDate(TVusk_DateTime* field, std::string& text, plat::TDateTime& date) const
{
    const std::string shown = field->HasValue() ? field->ValueAsString() : std::string();
    if (plat::Utf8Length(shown) < 10)
        return false;
    text = shown;
    date = static_cast<double>(plat::Trunc(field->Date()));
    return true;
}

std::string TfZestawienia::Code(TVusk_DBLookupComboBox* combo) const
{
    if (combo->currentText().isEmpty() || plat::VarIsNull(combo->KeyValue()) || combo->KeyValue().IsEmpty())
        return {};
    return plat::VarToStr(combo->KeyValue());
}

bool TfZestawienia::CollectParameters()
{
    TSummaryParams& p = Params;
    p.GroupCode.clear();
    p.UserCode.clear();
    p.NonZero = 0;
    p.PrintChoice = 0;
    if (!mode_)
        return false;
    p.Unit = session_.Unit;
    if (mode_->UsesTemplate()) {
        p.TemplatePath = plat::Trim(xWzorzec->text().toStdString());
        if (p.TemplatePath.empty())
            return false;
    }
    for (const TPanelUse& use : mode_->panels)
        if (!CollectPanel(use))
            return false;
    QApplication::processEvents();
    return true;
}

bool TfZestawienia::CollectPanel(const TPanelUse& use)
{
    TSummaryParams& p = Params;
    const auto checked = [](const QCheckBox* box) { return box->isChecked() ? 1 : 0; };
    switch (use.panel) {
    case TSummaryPanel::DataOd:
        return ReadDate(xDataOd, p.DateFromText, p.DateFrom);
    case TSummaryPanel::DataDo:
        return ReadDate(xDataDo, p.DateToText, p.DateTo);
    case TSummaryPanel::Grupa:
        p.GroupCode = Code(xGrupa);
        return true;
    case TSummaryPanel::Uz:
        p.UserCode = Code(xUz);
        return true;
    case TSummaryPanel::Grupa1:
        p.Subgroups = checked(xTak);
        return true;
    case TSummaryPanel::Symbol:
        p.SymbolText = plat::Trim(xSymbol->text().toStdString());
        if (use.missing && p.SymbolText.empty()) {
            ShowWarning(use.missing);
            xSymbol->setFocus();
            return false;
        }
        return true;
    case TSummaryPanel::Kolejnosc:
        p.SortOrder = xKolejnosc->currentIndex() == 1 ? 1 : 0;
        return true;
    case TSummaryPanel::Typ:
        if (xTyp->currentIndex() < 0)
            return false;
        p.DocType = xTyp->currentIndex() + 1;
        return true;
    case TSummaryPanel::NieZero:
        p.NonZero = checked(xNieZero);
        return true;
    case TSummaryPanel::Osoba:
        (use.asPrintChoice ? p.PrintChoice : p.PrintPerson) = checked(xOsoba);
        return true;
    case TSummaryPanel::Druk:
        return true; // it only chooses the form (ReportFormName)
    case TSummaryPanel::Co: {
        const int index = xCo->currentIndex();
        p.PrintChoice = index == 1 || index == 2 ? index : 0;
        return true;
    }
    case TSummaryPanel::Lokalizacja:
        p.LocationMask = plat::Trim(xLokalizacja->text().toStdString());
        return true;
    }
    return false;
}

std::string TfZestawienia::ReportFormName() const
{
    if (!mode_ || mode_->UsesTemplate())
        return {};
    const bool alternative =
        mode_->alternativeBy && PanelOf(*mode_->alternativeBy)->findChild<QCheckBox*>()->isChecked();
    return alternative ? mode_->alternativeForm : mode_->reportForm;
}

void TfZestawienia::btnYESClick()
{
    if (!CollectParameters())
        return;
    QPointer<TfZestawienia> self(this);
    if (mode_ && mode_->UsesTemplate()) {
        // A run that could not start (no template, no such document) keeps the window and its
        // parameters for the next try.
        if (!RunReportTemplate(Params.SummaryMode, false))
            return;
    } else {
        const std::string form = ReportFormName();
        if (!form.empty())
            RunReportForm(session_, form, Params);   // returns when the preview window has closed
    }
    if (self && self->kZamknij->isChecked())
        btnNOClick();
}

void TfZestawienia::btnNOClick()
{
    if (QMdiSubWindow* frame = ChildFrame(this))
        frame->close();
    else
        Close();
}

void TfZestawienia::klEdWydrClick()
{
    Params.TemplatePath = xWzorzec->text().toStdString();
    if (CollectParameters())
        RunReportTemplate(Params.SummaryMode, true);
}

void TfZestawienia::klWzorzecClick()
{
    const QString current = xWzorzec->text();
    plat::TFileDialogRequest request;
    request.owner = this;
    request.name = "opZbior";
    request.caption = QString::fromUtf8("Gdzie jest plik szablonu wydruku ?");
    request.ownDialog = true;
    request.folder = QFileInfo(current).absolutePath();
    request.fileName = current;
    request.nameFilters = {QString::fromStdString(Params.TemplateTitle + " (" + Params.TemplateBase + "*.zu3)"),
                           QString::fromUtf8("Wszystkie (*. *)")};
    request.where = plat::TDialogFolder::AsGiven;
    if (const plat::TFileChoice choice = plat::RunFileDialog(request); choice.chosen)
        xWzorzec->setText(choice.fileName);
}

TSummaryReports* TfZestawienia::Reports()
{
    if (!reports_)
        reports_ = new TSummaryReports(session_.Data(), &Component());
    return reports_;
}

bool TfZestawienia::RunReportTemplate(int summaryMode, bool design)
{
    return Reports()->RunReportTemplate(summaryMode, design, Params, session_.Unit);
}

void TfZestawienia::FormClose()
{
    WriteRegString(kSection, "Zamknij", kZamknij->isChecked() ? "1" : "0");
    SaveMDIChildPrefs(session_, this);
}

void TfZestawienia::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        btnYES->click();
        return;
    }
    if (mods == Qt::NoModifier && event->key() == Qt::Key_Escape) {
        event->accept();
        btnNO->click();
        return;
    }
    TTaskWindow::keyPressEvent(event);
}

bool TfZestawienia::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (auto* combo = qobject_cast<TVusk_DBLookupComboBox*>(watched); combo == xGrupa || combo == xUz) {
            combo->SetKeyValue(plat::Null());
            return true;
        }
    }
    return TTaskWindow::eventFilter(watched, event);
}

std::string TemplateRestrictions(const TSummaryParams& p)
{
    std::vector<std::string> parts;
    parts.push_back(p.UserCode.empty() ? "" : "użytkownik: " + p.UserCode);
    const TSummaryModeInfo* mode = FindSummaryMode(p.SummaryMode);
    if (mode && mode->Shows(TSummaryPanel::Lokalizacja))
        parts.push_back(p.LocationMask.empty() ? "" : "lokalizacja: " + p.LocationMask);
    parts.push_back(p.GroupCode.empty() ? "" : "grupa: " + p.GroupCode);
    return plat::QuotedStr(JoinParts(parts, ",  "));
}

void RegisterReportPreviews()
{
    for (const char* form : {"TrArkuszInwP", "TrWykazGrup", "TrWykazUz"}) {
        const std::string name = form;
        SetReportPreview(name, [name](TSession& session) {
            TSummaryParams params;
            params.VersionText = FormatVersionText(session);
            params.Unit = session.Unit;
            RunReportForm(session, name, params);
        });
    }
    plat::SetPreviewInterface(std::make_shared<TQRMDIPreviewInterface>());
    plat::RegisterStandardExportFilters();
}

} // namespace app
