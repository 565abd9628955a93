#include "auxreport/preview/xls/export_params.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "auxreport/core/banded/report.h"
#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/model/registries.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/mlres.h"
#include "auxreport/core/util/text_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/qt_text.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

TprExportParamsForm::TShowHook& ShowHook()
{
    static TprExportParamsForm::TShowHook hook;
    return hook;
}


// The extension of a file name without the dot; empty when it has none.
std::string ExtensionOf(const std::string& fileName)
{
    return plat::FromQString(QFileInfo(plat::ToQString(fileName)).suffix());
}

// The folder part of a path, with its separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Qt name filters of a "description|mask|..." filter text; a description that does not show
// its mask in parentheses gets it ("*.*" is every file).
QStringList NameFilters(const std::string& filter)
{
    const QStringList parts = plat::ToQString(filter).split('|');
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString mask = parts[i + 1] == "*.*" ? QString("*") : parts[i + 1];
        result << (parts[i].contains('(') ? parts[i] : parts[i] + " (" + mask + ")");
    }
    return result;
}

} // namespace

TprExportParamsForm::TprExportParamsForm(QWidget* parent) : TprForm(parent)
{
    SetName("TprExportParamsForm");
    SetBorderStyle(plat::bsDialog);
    // Opened for the first time over the window it serves; later where the user left it.
    BuildControls();
    BindTexts();
    FitLabels();

    connect(bFileName, &QToolButton::clicked, this, [this] { bFileNameClick(); });
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(RBPagesRange, &QRadioButton::clicked, this, [this] { RBPagesRangeClick(); });
    connect(RBPagesList, &QRadioButton::clicked, this, [this] { RBPagesListClick(); });
    connect(EDExportFromPage, &QLineEdit::textEdited, this, [this] { EDExportFromPageChange(); });
    connect(EDExportToPage, &QLineEdit::textEdited, this, [this] { EDExportFromPageChange(); });
    connect(EDExportPages, &QLineEdit::textEdited, this, [this] { EDExportPagesChange(); });
    connect(EDExportFilter, &QComboBox::activated, this, [this] { EDExportFilterChange(); });
}

void TprExportParamsForm::BuildControls()
{
    SetClientWidth(302);
    SetClientHeight(320);
    Label3 = prNamed(new QLabel(this), "Label3");
    Label3->setGeometry(0, 12, 68, 13);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EDExportFilter = prNamed(new QComboBox(this), "EDExportFilter");
    EDExportFilter->setGeometry(72, 8, 225, 21);
    Label1 = prNamed(new QLabel(this), "Label1");
    Label1->setGeometry(0, 36, 68, 13);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EDExportFileName = prNamed(new QLineEdit(this), "EDExportFileName");
    EDExportFileName->setGeometry(72, 32, 201, 21);
    bFileName = prNamed(new QToolButton(this), "bFileName");
    bFileName->setGeometry(273, 32, 23, 22);
    bFileName->setFocusPolicy(Qt::NoFocus);
    QPixmap open;
    if (prLoadResBitmap(open, "OPEN"))
        bFileName->setIcon(QIcon(open));
    else
        bFileName->setText("...");

    GroupBox1 = prNamed(new QGroupBox(this), "GroupBox1");
    GroupBox1->setGeometry(6, 66, 289, 129);
    RBAll = prNamed(new QRadioButton(GroupBox1), "RBAll");
    RBAll->setGeometry(12, 24, 120, 17);
    RBPagesRange = prNamed(new QRadioButton(GroupBox1), "RBPagesRange");
    RBPagesRange->setGeometry(12, 48, 100, 17);
    EDExportFromPage = prNamed(new QLineEdit(GroupBox1), "EDExportFromPage");
    EDExportFromPage->setGeometry(116, 46, 57, 21);
    Label2 = prNamed(new QLabel(GroupBox1), "Label2");
    Label2->setGeometry(180, 50, 24, 13);
    EDExportToPage = prNamed(new QLineEdit(GroupBox1), "EDExportToPage");
    EDExportToPage->setGeometry(212, 46, 57, 21);
    RBPagesList = prNamed(new QRadioButton(GroupBox1), "RBPagesList");
    RBPagesList->setGeometry(12, 72, 120, 17);
    EDExportPages = prNamed(new QLineEdit(GroupBox1), "EDExportPages");
    EDExportPages->setGeometry(28, 96, 249, 21);

    RGExportPrecision = prNamed(new QGroupBox(this), "RGExportPrecision");
    RGExportPrecision->setGeometry(6, 202, 289, 49);
    precision_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(RGExportPrecision);
        item->setObjectName(QString("RGExportPrecision%1").arg(i));
        item->setGeometry(8 + i * 93, 22, 88, 17);
        item->setText(plat::ToQString(prLoadStr(-185 - i)));
        precision_->addButton(item, i);
    }
    CBShowAfterGenerate = prNamed(new QCheckBox(this), "CBShowAfterGenerate");
    CBShowAfterGenerate->setGeometry(8, 258, 289, 17);
    bOK = prNamed(new QPushButton(this), "bOK");
    bOK->setGeometry(140, 290, 75, 25);
    bOK->setDefault(true);
    bCancel = prNamed(new QPushButton(this), "bCancel");
    bCancel->setGeometry(220, 290, 75, 25);

    QWidget* order[] = {EDExportFilter, EDExportFileName, RBAll,       RBPagesRange, EDExportFromPage,
                        EDExportToPage, RBPagesList,      EDExportPages, precision_->button(0),
                        CBShowAfterGenerate, bOK, bCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    EDExportFilter->setFocus();
}

void TprExportParamsForm::BindTexts()
{
    auto* texts = new TprMLRes(&Component());
    texts->AddLink(this, "Caption", 286);
    const std::pair<QObject*, int> links[] = {
        {Label3, -419}, {Label1, 293}, {GroupBox1, 287}, {RBAll, 288}, {RBPagesRange, 289}, {Label2, 290},
        {RBPagesList, 291}, {RGExportPrecision, 294}, {CBShowAfterGenerate, 292}, {bOK, 113}, {bCancel, 114},
    };
    for (const auto& [control, id] : links)
        texts->AddLink(control, "Caption", id);
    texts->ApplyTexts();
}

void TprExportParamsForm::FitLabels()
{
    // The two labels before the edits end 4 pixels before them; a font that needs more room
    // widens the dialog rather than cutting them.
    const int needed = std::max(Label3->fontMetrics().horizontalAdvance(Label3->text()),
                                Label1->fontMetrics().horizontalAdvance(Label1->text())) + 2;
    const int margin = 6;
    const int shift = std::max(0, margin + needed - Label3->width());
    if (shift == 0)
        return;
    for (QLabel* label : {Label3, Label1})
        label->setGeometry(margin, label->y(), needed, label->height());
    for (QWidget* w : std::initializer_list<QWidget*>{EDExportFilter, EDExportFileName, bFileName, bOK, bCancel})
        w->move(w->x() + shift, w->y());
    for (QWidget* w : std::initializer_list<QWidget*>{GroupBox1, RGExportPrecision, CBShowAfterGenerate})
        w->resize(w->width() + shift, w->height());
    SetClientWidth(ClientWidth() + shift);
}

void TprExportParamsForm::SetShowHook(TShowHook hook) { ShowHook() = std::move(hook); }

int TprExportParamsForm::PrecisionIndex() const { return precision_->checkedId(); }

void TprExportParamsForm::SetPrecisionIndex(int index)
{
    if (QAbstractButton* item = precision_->button(index)) {
        item->setChecked(true);
        return;
    }
    // No item: an exclusive group cannot be cleared while exclusive.
    precision_->setExclusive(false);
    for (QAbstractButton* item : precision_->buttons())
        item->setChecked(false);
    precision_->setExclusive(true);
}

const TprExportParamsForm::TFormat* TprExportParamsForm::SelectedFormat() const
{
    const int index = EDExportFilter->currentIndex();
    return index >= 0 && index < static_cast<int>(formats_.size()) ? &formats_[static_cast<size_t>(index)] : nullptr;
}

int TprExportParamsForm::FormatOfExtension(const std::string& extension) const
{
    for (size_t i = 0; i < formats_.size(); ++i)
        if (plat::AnsiSameText(formats_[i].Extension, extension))
            return static_cast<int>(i);
    return -1;
}

std::string TprExportParamsForm::WithExtension(const std::string& fileName, const TFormat& format)
{
    return FolderOf(fileName) + prExtractFileNameNoExt(fileName) + "." + format.Extension;
}

void TprExportParamsForm::Fill(TprReport* report)
{
    report_ = report;
    formats_.clear();
    EDExportFilter->clear();
    saveFilter_ = "*.*|*.*";
    int selected = -1;
    for (int index : prExportFilterIndexes(report)) {
        const TprExportFilterRegInfo& info = prExportFilterRegInfos()[static_cast<size_t>(index)];
        saveFilter_ += plat::Format("|%s (*.%s)|*.%s", {info.Description, info.DefaultExtension, info.DefaultExtension});
        formats_.push_back({info.ClassName, info.DefaultExtension, info.Description});
        EDExportFilter->addItem(plat::ToQString(info.Description));
        if (selected < 0 && plat::AnsiSameText(info.ClassName, report->ExportFilter))
            selected = EDExportFilter->count() - 1;
    }
    EDExportFilter->setCurrentIndex(selected < 0 && EDExportFilter->count() > 0 ? 0 : selected);
    EDExportFileName->setText(plat::ToQString(report->ExportFileName));

    const bool several = report->GetEndPagesCount() > 1;
    for (QWidget* w : std::initializer_list<QWidget*>{RBPagesRange, Label2, RBPagesList, EDExportPages,
                                                      EDExportFromPage, EDExportToPage})
        w->setEnabled(several);
    if (report->ExportFromPage > 0)
        EDExportFromPage->setText(QString::number(report->ExportFromPage));
    if (report->ExportToPage > 0)
        EDExportToPage->setText(QString::number(report->ExportToPage));
    EDExportPages->setText(plat::ToQString(report->ExportPages));
    const auto mode = report->ExportPagesMode;
    if (mode == TprCustomReport::ppmAll || !several)
        RBAll->setChecked(true);
    else if (mode == TprCustomReport::ppmPagesRange)
        RBPagesRange->setChecked(true);
    else if (mode == TprCustomReport::ppmPagesList)
        RBPagesList->setChecked(true);

    CBShowAfterGenerate->setChecked(report->ExportOptions() & TprCustomReport::preoShowAfterGenerate);
    const int p = report->ExportPrecision;
    SetPrecisionIndex(p == report->ExportPrecisionLow      ? 0
                      : p == report->ExportPrecisionNormal ? 1
                      : p == report->ExportPrecisionHigh   ? 2
                                                           : -1);
}

bool TprExportParamsForm::EditExportParams(TprCustomReport* report)
{
    auto* banded = qobject_cast<TprReport*>(report);
    AfterCreate();
    bool ok = false;
    if (banded) {
        Fill(banded);
        ok = (ShowHook() ? ShowHook()(*this) : ShowModal()) == plat::mrOk;
    }
    // The dialog serves one use.
    BeforeDestroy();
    deleteLater();
    return ok;
}

void TprExportParamsForm::bFileNameClick()
{
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = plat::TFileDialogKind::Save;
    // Replacing an existing file is asked once, on OK.
    request.confirmOverwrite = false;
    request.ownDialog = true;
    const QStringList filters = NameFilters(saveFilter_);
    request.nameFilters = filters;
    const int format = EDExportFilter->currentIndex();
    if (format >= 0 && format + 1 < filters.size())
        request.selectedFilter = filters[format + 1];
    request.fileName = EDExportFileName->text();
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    const std::string chosen = plat::FromQString(choice.fileName);
    const int filterIndex = static_cast<int>(filters.indexOf(choice.nameFilter)); // 0: "*.*"
    const std::string extension = ExtensionOf(chosen);
    if (!extension.empty()) {
        EDExportFileName->setText(plat::ToQString(chosen));
        const int match = FormatOfExtension(extension);
        if (match >= 0)
            EDExportFilter->setCurrentIndex(match);
    } else if (filterIndex <= 0) {
        EDExportFileName->setText(plat::ToQString(chosen));
    } else {
        EDExportFilter->setCurrentIndex(filterIndex - 1);
        EDExportFileName->setText(plat::ToQString(chosen + "." + formats_[static_cast<size_t>(filterIndex - 1)].Extension));
    }
}

void TprExportParamsForm::EDExportFilterChange()
{
    const std::string name = plat::Trim(plat::FromQString(EDExportFileName->text()));
    if (const TFormat* format = SelectedFormat(); format && !name.empty())
        EDExportFileName->setText(plat::ToQString(WithExtension(name, *format)));
}

void TprExportParamsForm::RBPagesRangeClick() { EDExportFromPage->setFocus(); }
void TprExportParamsForm::RBPagesListClick() { EDExportPages->setFocus(); }
void TprExportParamsForm::EDExportFromPageChange() { RBPagesRange->setChecked(true); }
void TprExportParamsForm::EDExportPagesChange() { RBPagesList->setChecked(true); }

bool TprExportParamsForm::Refuse(QWidget* focus, int messageId)
{
    focus->setFocus();
    prShowError(prLoadStr(messageId));
    return false;
}

bool TprExportParamsForm::CheckPagesRange(int& from, int& to)
{
    const int pages = report_->GetEndPagesCount();
    bool okFrom = false, okTo = false;
    from = EDExportFromPage->text().trimmed().toInt(&okFrom);
    to = EDExportToPage->text().trimmed().toInt(&okTo);
    if (!okFrom || from < 1 || from > pages)
        return Refuse(EDExportFromPage, -189);
    if (!okTo || to < 1 || to > pages)
        return Refuse(EDExportToPage, -189);
    if (to < from)
        return Refuse(EDExportFromPage, -189);
    return true;
}

bool TprExportParamsForm::ConfirmReplace(const std::string& fileName)
{
    if (!QFileInfo::exists(plat::ToQString(fileName)))
        return true;
    const std::string text = plat::Format("File [%s] already exists.\r\nReplace it?", {fileName});
    return prMessageBox(text, Caption(), 4 | 32) == plat::mrYes;
}

void TprExportParamsForm::bOKClick()
{
    const TFormat* format = SelectedFormat();
    if (!format) {
        Refuse(EDExportFilter, -188);
        return;
    }
    if (plat::Trim(plat::FromQString(EDExportFileName->text())).empty()) {
        Refuse(EDExportFileName, -188);
        return;
    }
    int from = 0, to = 0;
    if (RBPagesRange->isChecked() && !CheckPagesRange(from, to))
        return;
    if (RBPagesList->isChecked() &&
        plat::CheckPageList(plat::FromQString(EDExportPages->text()), 1, report_->GetEndPagesCount()) !=
            plat::TPageListCheck::Valid) {
        Refuse(EDExportPages, -190);
        return;
    }
    const std::string fileName = WithExtension(plat::Trim(plat::FromQString(EDExportFileName->text())), *format);
    if (!ConfirmReplace(fileName)) {
        EDExportFileName->setFocus();
        return;
    }
    Store(from, to);
    report_->ExportFileName = fileName;
    SetModalResult(plat::mrOk);
}

void TprExportParamsForm::Store(int from, int to)
{
    report_->ExportFilter = SelectedFormat()->FilterClassName;
    report_->ExportPagesMode = RBPagesRange->isChecked()  ? TprCustomReport::ppmPagesRange
                               : RBPagesList->isChecked() ? TprCustomReport::ppmPagesList
                                                          : TprCustomReport::ppmAll;
    report_->ExportFromPage = from;
    report_->ExportToPage = to;
    report_->ExportPages = plat::FromQString(EDExportPages->text());
    auto options = report_->ExportOptions();
    options.setFlag(TprCustomReport::preoShowAfterGenerate, CBShowAfterGenerate->isChecked());
    report_->SetExportOptions(options);
    switch (PrecisionIndex()) {
    case 0: report_->ExportPrecision = report_->ExportPrecisionLow; break;
    case 1: report_->ExportPrecision = report_->ExportPrecisionNormal; break;
    case 2: report_->ExportPrecision = report_->ExportPrecisionHigh; break;
    default: break;
    }
}

} // namespace auxreport
