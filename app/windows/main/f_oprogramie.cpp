#include "app/windows/main/f_oprogramie.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/session.h"
#include "app/windows/main/child_windows.h"
#include "app/widgets/dict_tools.h"
#include "app/windows/main/f_glowny.h"
#include "controls/kvclabel.h"
#include "platform/graphics/graphics_enums.h"

namespace app {

const char* const TfOProgramie::kWebAddress = "https://vuskan.example.org";

namespace {

QLabel* VersionRow(QGridLayout* grid, int row, const char* caption, const char* name, const std::string& value)
{
    auto* title = new QLabel(QString::fromUtf8(caption));
    title->setAutoFillBackground(true);
    title->setStyleSheet("background-color: #c0c0c0; padding: 2px");
    auto* label = new QLabel(QString::fromStdString(value));
    label->setObjectName(name);
    label->setStyleSheet("background-color: white; padding: 2px");
    grid->addWidget(title, row, 0);
    grid->addWidget(label, row, 1);
    return label;
}

} // namespace

TfOProgramie::TfOProgramie(TSession& session) : TTaskWindow(session, "TfOProgramie")
{
    SetName("fOProgramie");
    SetCaption("O programie...");
    SetBorderIcons(0);
    setFixedSize(391, 360);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName("panTop");
    auto* topRow = new QHBoxLayout(top);
    Image1 = new QLabel(top);
    Image1->setObjectName("Image1");
    Image1->setPixmap(QApplication::windowIcon().pixmap(48, 48));
    topRow->addWidget(Image1);
    labNazwa = new QLabel("Vuskan       ", top);
    labNazwa->setObjectName("labNazwa");
    labNazwa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = labNazwa->font();
    big.setPointSize(20);
    big.setBold(true);
    labNazwa->setFont(big);
    topRow->addWidget(labNazwa, 1);
    layout->addWidget(top);

    labOpis = new QLabel(QString::fromUtf8("Program przeznaczony jest dla systemów MS-Windows 98,ME,NT,2000.\n"
                                           "Wspópracuje z serwerem MS-SQL 2000."), this);
    labOpis->setObjectName("labOpis");
    labOpis->setWordWrap(true);
    layout->addWidget(labOpis);

    TfGlowny* main = session_.MainWindow();
    auto* versions = new QGridLayout;
    labVer_Prog = VersionRow(versions, 0, "Wersja programu", "labVer_Prog", main ? main->ProgramVersion : "");
    labVer_DB = VersionRow(versions, 1, "Wersja bazy", "labVer_DB", main ? main->DatabaseVersion : "");
    layout->addLayout(versions);
    layout->addStretch(1);

    labKontakt = new QLabel(QString::fromUtf8("Vuskan — ewidencja wyposażenia\nKontakt z autorami programu:"), this);
    labKontakt->setObjectName("labKontakt");
    layout->addWidget(labKontakt);
    auto* bottom = new QHBoxLayout;
    labWWW = new kvc::TKvcSimpleLabel(this);
    labWWW->setObjectName("labWWW");
    labWWW->SetCaption(kWebAddress);
    labWWW->SetJump(kWebAddress);
    labWWW->Font().SetStyle(plat::fsBold);
    labWWW->SetJumpUnderline(true);
    labWWW->SetJumpMode(kvc::jmInternet);
    bottom->addWidget(labWWW);
    bottom->addStretch(1);
    Rezygnuje = MakeButton(this, "Rezygnuje", "Zamknij");
    connect(Rezygnuje, &QPushButton::clicked, this, [this] { RunGuarded(this, [this] { RezygnujeClick(); }); });
    bottom->addWidget(Rezygnuje);
    layout->addLayout(bottom);

    // Only the close button stores the window's bounds.
    OnClose = [](plat::TForm*, plat::TCloseAction& action) { action = plat::caFree; };
}

void TfOProgramie::RezygnujeClick()
{
    CloseMDIChild(session_, this);
}

} // namespace app
