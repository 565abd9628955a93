#include "report/designer/dialogs/about_form.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "report/core/model/report.h"
#include "report/core/prepared/preview_pages.h"
#include "report/core/preview/preview_dialog.h"

namespace report {

const char* const TfrxAboutForm::HomePage = "https://vuskan.invalid";
const char* const TfrxAboutForm::MailAddress = "raporty@vuskan.invalid";

namespace {

// A label showing one link; a click (or Enter on it after Tab) opens the address.
QLabel* AboutLink(const char* name, const QString& text, const QString& url)
{
    auto* label = frxNamed(new QLabel(QString("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped())), name);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    label->setOpenExternalLinks(false);
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { frxOpenURL(link.toStdString()); });
    return label;
}

} // namespace

TfrxAboutForm::TfrxAboutForm(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    Setup("frxAboutForm", 2403);
    SetCaption(frxDesignerText(2403).remove("...").toStdString());
    KeepPlace("TfrxAboutForm");

    auto* layout = new QVBoxLayout(this);
    ProductL = frxNamed(new QLabel("DovaVavudo"), "ProductL");
    QFont big = ProductL->font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    ProductL->setFont(big);
    ProductL->setAlignment(Qt::AlignCenter);
    layout->addWidget(ProductL);
    const std::string version = Report() ? Report()->Version() : TfrxReport().Version();
    VersionL = frxNamed(new QLabel("Version " + QString::fromStdString(version)), "VersionL");
    VersionL->setAlignment(Qt::AlignCenter);
    layout->addWidget(VersionL);
    layout->addSpacing(12);
    SiteL = AboutLink("SiteL", HomePage, HomePage);
    MailL = AboutLink("MailL", MailAddress, QString("mailto:") + MailAddress);
    for (QLabel* link : {SiteL, MailL}) {
        link->setAlignment(Qt::AlignCenter);
        layout->addWidget(link);
    }
    layout->addSpacing(12);
    auto* row = new QHBoxLayout;
    row->addStretch();
    OkB = frxNamed(new QPushButton(frxDesignerText(1), this), "OkB");
    OkB->setDefault(true);
    row->addWidget(OkB);
    row->addStretch();
    layout->addLayout(row);
    connect(OkB, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    // The links are reached with Tab; the box opens with OK in focus.
    OkB->setFocus();
    SetClientWidth(std::max(300, sizeHint().width()));
    SetClientHeight(sizeHint().height());
}

void frxAboutCommand(TfrxCustomDesigner& designer)
{
    TfrxAboutForm form(&designer);
    form.Execute();
}

} // namespace report
