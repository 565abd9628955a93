#include "app/windows/main/f_parametry.h"
#include "app/core/session.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/dict_tools.h"
#include "app/core/global_settings.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/field.h"
#include "platform/rtl/sysutils.h"

namespace app {

TParamCheckBox::TParamCheckBox(const QString& caption, plat::TDataSource* source, const std::string& field)
    : QCheckBox(caption)
{
    link_.SetDataSource(source);
    link_.SetFieldName(field);
    auto show = [this] {
        const QSignalBlocker quiet(this);
        plat::TField* f = link_.Field();
        setChecked(f && !f->IsNull() && f->AsBoolean());
    };
    link_.OnDataChange = show;
    link_.OnActiveChange = show;
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        RunGuarded(this, [this, checked] {
            plat::TField* f = link_.Field();
            if (!f || !link_.CanModify())
                return;
            link_.DataSource()->Edit();
            f->SetAsBoolean(checked);
        });
    });
}

TfParametry::TfParametry(TSession& session) : TTaskWindow(session, "TfParametry")
{
    SetName("fParametry");
    SetCaption("Ustawienia programu");
    SetBorderIcons(plat::biMinimize | plat::biMaximize);
    resize(460, 230);

    qPar = MakeServerDataSet(Component(), session_.Connection(), "qPar", "SELECT * FROM  qxUstawienia WHERE JK=:JK", 300);
    dsPar = new plat::TDataSource(&Component());
    dsPar->SetName("dsPar");
    dsPar->SetDataSet(qPar);

    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Prefix"), 0, 1);
    grid->addWidget(new QLabel("Ostatni numer\ndokumentu"), 0, 2);
    grid->addWidget(new QLabel("Suffix"), 0, 3);
    struct Row {
        const char* caption;
        char letter;
        TVusk_DBEdit** prefix;
        TVusk_DBEdit** number;
        TVusk_DBEdit** suffix;
    };
    const Row rows[] = {
        {" Przychód ", 'P', &edPrP, &edNrP, &edSuP},
        {" Rozchód ", 'R', &edPrR, &edNrR, &edSuR},
        {"Zmniana miejsca użytkowania", 'Z', &edPrZ, &edNrZ, &edSuZ},
    };
    int r = 1;
    for (const Row& row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(row.caption)), r, 0);
        auto edit = [&](const char* kind, int column, int maxLength) {
            const std::string field = std::string(kind) + row.letter;
            auto* e = new TVusk_DBEdit;
            e->setObjectName(QString::fromStdString("ed" + field));
            e->SetDataSource(dsPar);
            e->SetDataField(field);
            e->SetUCase1stLetter(false);
            if (maxLength > 0)
                e->setMaxLength(maxLength);
            grid->addWidget(e, r, column);
            return e;
        };
        *row.prefix = edit("Pr", 1, 10);
        *row.number = edit("Nr", 2, 0);
        *row.suffix = edit("Su", 3, 10);
        ++r;
    }
    layout->addLayout(grid);
    cbPodpNumer = new TParamCheckBox(QString::fromUtf8(" Podpowiadać numery na dokumentach"), dsPar, "PodpNumer");
    cbPodpNumer->setObjectName("cbPodpNumer");
    layout->addWidget(cbPodpNumer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ZapiszBtn = MakeButton(this, "ZapiszBtn", "&Zapisz");
    AnulujBtn = MakeButton(this, "AnulujBtn", "&Porzuć");
    buttons->addWidget(ZapiszBtn);
    buttons->addWidget(AnulujBtn);
    layout->addLayout(buttons);
    connect(ZapiszBtn, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { ZapiszBtnClick(); }); });
    connect(AnulujBtn, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { AnulujBtnClick(); }); });

    FormCreate();
}

void TfParametry::FormCreate()
{
    qPar->Close();
    qPar->Parameters().ParamByName("JK").SetValue(plat::Variant(session_.Unit));
    qPar->Open();
    if (qPar->IsEmpty()) {
        qPar->Append();
        qPar->FieldByName("JK")->SetAsInteger(session_.Unit);
        qPar->FieldByName("PodpNumer")->SetAsBoolean(true);
    } else {
        qPar->Edit();
    }
    try {
        edPrP->setFocus();
    } catch (...) {
    }
}

namespace {

// The length of the document number column (qxDokumenty.NumerDokumentu).
constexpr int kDocumentNumberLength = 20;

int Characters(const plat::TField* field)
{
    return field->IsNull() ? 0 : QString::fromStdString(field->AsString()).length();
}

} // namespace

bool TfParametry::CheckNumberLengths()
{
    struct Kind {
        char letter;
        const char* document;
        TVusk_DBEdit* prefix;
    };
    for (const Kind& kind : {Kind{'P', "przychodu", edPrP}, Kind{'R', "rozchodu", edPrR},
                             Kind{'Z', "zmiany miejsca użytkowania", edPrZ}}) {
        const std::string letter(1, kind.letter);
        const plat::TField* counter = qPar->FieldByName("Nr" + letter);
        // A counter that is not a number is the server's to refuse.
        const int last = counter->IsNull() ? 0 : plat::StrToIntDef(counter->AsString(), -1);
        if (last < 0)
            continue;
        const int length = Characters(qPar->FieldByName("Pr" + letter)) +
                           static_cast<int>(std::to_string(static_cast<long long>(last) + 1).size()) +
                           Characters(qPar->FieldByName("Su" + letter));
        if (length > kDocumentNumberLength) {
            ShowWarning("Numer dokumentu " + std::string(kind.document) + " (prefiks, numer i sufiks) miałby " +
                        std::to_string(length) + " znaków, a może mieć najwyżej " +
                        std::to_string(kDocumentNumberLength) + ".\r\nSkróć prefiks lub sufiks.");
            kind.prefix->setFocus();
            return false;
        }
    }
    return true;
}

void TfParametry::ZapiszBtnClick()
{
    // Settings that would make a document number longer than its column are refused here:
    // afterwards every save of such a document would fail.
    qPar->UpdateRecord();
    if (!CheckNumberLengths())
        return;
    // A refused save leaves the row in edit with everything typed; the error is reported.
    qPar->Post();
    qPar->Close();
    Close();
}

void TfParametry::AnulujBtnClick()
{
    qPar->Cancel();
    qPar->Close();
    Close();
}

} // namespace app
