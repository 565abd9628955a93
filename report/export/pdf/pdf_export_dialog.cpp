#include "report/export/pdf/pdf_export_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "report/export/pdf/pdf_export.h"

namespace report {

namespace {

constexpr int kWidth = 292;
constexpr int kTabWidth = kWidth - 8;
constexpr int kGroupWidth = kTabWidth - 12;

} // namespace

TfrxPDFExportDialog::TfrxPDFExportDialog(TfrxPDFExport& filter)
    : TfrxExportDialog("frxPDFExportDialog", "8700", kWidth, 321), filter_(filter)
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(4, 4, kTabWidth, 282);

    QWidget* exportTab = AddTab("ExportPage", "107");
    pageRange_ = std::make_unique<TfrxPageRangeGroup>(exportTab, 4, 4, kGroupWidth);
    QGroupBox* settings = new QGroupBox(frxExportText("8"), exportTab);
    settings->setObjectName("GroupQuality");
    settings->setGeometry(4, 120, kGroupWidth, 110);
    CompressedCB = AddCheck(settings, "CompressedCB", "8701", 12, 18, 120);
    EmbeddedCB = AddCheck(settings, "EmbeddedCB", "8702", 12, 36, 120);
    PrintOptCB = AddCheck(settings, "PrintOptCB", "8703", 12, 54, 120);
    OutlineCB = AddCheck(settings, "OutlineCB", "8704", 140, 18, 120);
    BackgrCB = AddCheck(settings, "BackgrCB", "8705", 140, 36, 120);
    OpenCB = AddCheck(exportTab, "OpenCB", "8706", 12, 236);

    QWidget* infoTab = AddTab("InfoPage", "8972");
    QGroupBox* info = AddTabGroup(infoTab, "DocInfoGB", "8971", 190);
    TitleE = AddLabeledEdit(info, "TitleE", "8973", 20);
    AuthorE = AddLabeledEdit(info, "AuthorE", "8974", 48);
    SubjectE = AddLabeledEdit(info, "SubjectE", "8975", 76);
    KeywordsE = AddLabeledEdit(info, "KeywordsE", "8976", 104);
    CreatorE = AddLabeledEdit(info, "CreatorE", "8977", 132);
    ProducerE = AddLabeledEdit(info, "ProducerE", "8978", 160);

    QWidget* securityTab = AddTab("SecurityPage", "8962");
    QGroupBox* authentication = AddTabGroup(securityTab, "SecGB", "8979", 80);
    OwnerPasswordE = AddLabeledEdit(authentication, "OwnerPasswordE", "8964", 20);
    UserPasswordE = AddLabeledEdit(authentication, "UserPasswordE", "8965", 48);
    OwnerPasswordE->setEchoMode(QLineEdit::Password);
    UserPasswordE->setEchoMode(QLineEdit::Password);
    QGroupBox* permissions = new QGroupBox(frxExportText("8980"), securityTab);
    permissions->setObjectName("PermGB");
    permissions->setGeometry(4, 90, kGroupWidth, 100);
    PrintCB = AddCheck(permissions, "PrintCB", "8966", 12, 18, kGroupWidth - 24);
    ModCB = AddCheck(permissions, "ModCB", "8967", 12, 36, kGroupWidth - 24);
    CopyCB = AddCheck(permissions, "CopyCB", "8968", 12, 54, kGroupWidth - 24);
    AnnotCB = AddCheck(permissions, "AnnotCB", "8969", 12, 72, kGroupWidth - 24);

    QWidget* viewerTab = AddTab("ViewerPage", "8981");
    QGroupBox* viewer = AddTabGroup(viewerTab, "ViewerGB", "8982", 130);
    HideToolbarCB = AddCheck(viewer, "HideToolbarCB", "8983", 12, 18, kGroupWidth - 24);
    HideMenubarCB = AddCheck(viewer, "HideMenubarCB", "8984", 12, 36, kGroupWidth - 24);
    HideWindowUICB = AddCheck(viewer, "HideWindowUICB", "8985", 12, 54, kGroupWidth - 24);
    FitWindowCB = AddCheck(viewer, "FitWindowCB", "8986", 12, 72, kGroupWidth - 24);
    CenterWindowCB = AddCheck(viewer, "CenterWindowCB", "8987", 12, 90, kGroupWidth - 24);
    PrintScalingCB = AddCheck(viewer, "PrintScalingCB", "8988", 12, 108, kGroupWidth - 24);

    AddButtons(292);
    FitWrappedLabels();
}

TfrxPDFExportDialog::~TfrxPDFExportDialog() = default;

QWidget* TfrxPDFExportDialog::AddTab(const char* name, const char* caption)
{
    auto* tab = new QWidget;
    tab->setObjectName(name);
    PageControl1->addTab(tab, frxExportText(caption));
    return tab;
}

QGroupBox* TfrxPDFExportDialog::AddTabGroup(QWidget* tab, const char* name, const char* caption, int height)
{
    auto* group = new QGroupBox(frxExportText(caption), tab);
    group->setObjectName(name);
    group->setGeometry(4, 4, kGroupWidth, height);
    return group;
}

QLineEdit* TfrxPDFExportDialog::AddLabeledEdit(QWidget* parent, const char* name, const char* label, int y)
{
    AddLabel(parent, (std::string(name) + "L").c_str(), frxExportText(label), 12, y + 3, 90);
    return AddEdit(parent, name, 104, y, kGroupWidth - 116);
}

void TfrxPDFExportDialog::Load()
{
    OpenCB->setVisible(!filter_.Slave());
    if (filter_.Slave())
        filter_.SetOpenAfterExport(false);
    OpenCB->setChecked(filter_.OpenAfterExport());
    CompressedCB->setChecked(filter_.Compressed());
    EmbeddedCB->setChecked(filter_.EmbeddedFonts());
    PrintOptCB->setChecked(filter_.PrintOptimized());
    OutlineCB->setChecked(filter_.Outline());
    OutlineCB->setEnabled(filter_.Outline());
    BackgrCB->setChecked(filter_.Background());
    pageRange_->Load(filter_);
    OwnerPasswordE->setText(QString::fromStdString(filter_.OwnerPassword()));
    UserPasswordE->setText(QString::fromStdString(filter_.UserPassword()));
    const TfrxPDFEncBits flags = filter_.ProtectionFlags();
    PrintCB->setChecked(flags.testFlag(ePrint));
    ModCB->setChecked(flags.testFlag(eModify));
    CopyCB->setChecked(flags.testFlag(eCopy));
    AnnotCB->setChecked(flags.testFlag(eAnnot));
    TitleE->setText(filter_.QTitle());
    AuthorE->setText(filter_.QAuthor());
    SubjectE->setText(filter_.QSubject());
    KeywordsE->setText(filter_.QKeywords());
    CreatorE->setText(filter_.QCreator());
    ProducerE->setText(filter_.QProducer());
    PrintScalingCB->setChecked(filter_.PrintScaling());
    FitWindowCB->setChecked(filter_.FitWindow());
    HideMenubarCB->setChecked(filter_.HideMenubar());
    CenterWindowCB->setChecked(filter_.CenterWindow());
    HideWindowUICB->setChecked(filter_.HideWindowUI());
    HideToolbarCB->setChecked(filter_.HideToolbar());
}

void TfrxPDFExportDialog::Store()
{
    filter_.SetQOwnerPassword(OwnerPasswordE->text());
    filter_.SetQUserPassword(UserPasswordE->text());
    TfrxPDFEncBits flags;
    flags.setFlag(ePrint, PrintCB->isChecked());
    flags.setFlag(eModify, ModCB->isChecked());
    flags.setFlag(eCopy, CopyCB->isChecked());
    flags.setFlag(eAnnot, AnnotCB->isChecked());
    filter_.SetProtectionFlags(flags);
    pageRange_->Store(filter_);
    filter_.SetOpenAfterExport(OpenCB->isChecked());
    filter_.SetCompressed(CompressedCB->isChecked());
    filter_.SetEmbeddedFonts(EmbeddedCB->isChecked());
    filter_.SetPrintOptimized(PrintOptCB->isChecked());
    filter_.SetOutline(OutlineCB->isChecked());
    filter_.SetBackground(BackgrCB->isChecked());
    filter_.SetQTitle(TitleE->text());
    filter_.SetQAuthor(AuthorE->text());
    filter_.SetQSubject(SubjectE->text());
    filter_.SetQKeywords(KeywordsE->text());
    filter_.SetQCreator(CreatorE->text());
    filter_.SetQProducer(ProducerE->text());
    filter_.SetPrintScaling(PrintScalingCB->isChecked());
    filter_.SetFitWindow(FitWindowCB->isChecked());
    filter_.SetHideMenubar(HideMenubarCB->isChecked());
    filter_.SetCenterWindow(CenterWindowCB->isChecked());
    filter_.SetHideWindowUI(HideWindowUICB->isChecked());
    filter_.SetHideToolbar(HideToolbarCB->isChecked());
}

int TfrxPDFExportDialog::Execute()
{
    Load();
    const int result = ShowModal();
    if (result != plat::mrOk)
        return result;
    Store();
    if (!frxChooseExportFile(this, filter_, "8707", "8708"))
        return plat::mrCancel;
    return result;
}

} // namespace report
