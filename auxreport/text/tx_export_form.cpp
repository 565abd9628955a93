#include "auxreport/text/tx_export_form.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "auxreport/core/forms/menu_routines.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/core/util/text_routines.h"
#include "auxreport/core/util/ui_texts.h"
#include "auxreport/text/tx_report.h"
#include "platform/gui/file_dialog.h"
#include "platform/rtl/qt_text.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

constexpr const char* kNoModel = "Not use ESC commands";

// The number an edit holds; false when it holds none.
bool NumberOf(const QLineEdit* edit, int& value)
{
    bool ok = false;
    value = edit->text().trimmed().toInt(&ok);
    return ok;
}

int IntOr0(const QLineEdit* edit)
{
    int value = 0;
    return NumberOf(edit, value) ? value : 0;
}

TprTxExportParamsFormHook& ExportFormHookSlot()
{
    static TprTxExportParamsFormHook hook;
    return hook;
}

} // namespace

TprTxExportParamsForm::TprTxExportParamsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("prTxExportParamsForm");
    setWindowTitle("Export parameters");
    setFont(QFont("MS Sans Serif", 8));
    Build();
    // This platform's stand-in for the dialog font is wider: the right-aligned labels at the
    // left edge get a little room.
    constexpr int kInset = 10;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->x() + kInset, child->y());
    for (QLabel* label : {Label6, Label1})
        label->setGeometry(0, label->y(), label->width() + kInset, label->height());
    setFixedSize(302 + kInset, 319);
}

void TprTxExportParamsForm::Build()
{
    const auto label = [](QWidget* parent, const char* name, const char* text, QRect r, bool right) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setGeometry(r);
        if (right)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto combo = [this](const char* name, QRect r) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setGeometry(r);
        return c;
    };
    const auto edit = [](QWidget* parent, const char* name, QRect r) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        e->setGeometry(r);
        return e;
    };
    const auto radio = [](QWidget* parent, const char* name, const char* text, QRect r) {
        auto* b = new QRadioButton(text, parent);
        b->setObjectName(name);
        b->setGeometry(r);
        return b;
    };

    Label6 = label(this, "Label6", "Export format:", {0, 12, 68, 13}, true);
    EDExportFilter = combo("EDExportFilter", {72, 8, 225, 21});
    Label1 = label(this, "Label1", "File name:", {0, 36, 68, 13}, true);
    EDExportFileName = edit(this, "EDExportFileName", {72, 32, 201, 21});
    bFileName = new QToolButton(this);
    bFileName->setObjectName("bFileName");
    bFileName->setGeometry(272, 32, 23, 22);
    QPixmap open;
    if (prLoadResBitmap(open, "OPEN"))
        bFileName->setIcon(QIcon(open));
    else
        bFileName->setText("...");
    Label3 = label(this, "Label3", "ESC model:", {0, 60, 68, 13}, false);
    EDExportESCModelName = combo("EDExportESCModelName", {72, 56, 225, 21});
    Label4 = label(this, "Label4", "Code page:", {0, 84, 68, 13}, false);
    EDExportCodePage = combo("EDExportCodePage", {72, 80, 225, 21});
    EDExportCodePage->addItems({"DOS", "Windows"});

    GroupBox1 = new QGroupBox(" Export: ", this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 114, 289, 161);
    RBAll = radio(GroupBox1, "RBAll", "All", {8, 24, 113, 17});
    RBPagesRange = radio(GroupBox1, "RBPagesRange", "Pages   from:", {8, 48, 97, 17});
    EDExportFromPage = edit(GroupBox1, "EDExportFromPage", {104, 46, 57, 21});
    Label2 = label(GroupBox1, "Label2", "to:", {168, 50, 20, 13}, false);
    EDExportToPage = edit(GroupBox1, "EDExportToPage", {192, 46, 57, 21});
    RBPagesList = radio(GroupBox1, "RBPagesList", "Pages list:", {8, 72, 113, 17});
    EDExportPages = edit(GroupBox1, "EDExportPages", {32, 96, 249, 21});
    RBLinesRange = radio(GroupBox1, "RBLinesRange", "Lines  from:", {8, 128, 89, 17});
    EDExportFromLine = edit(GroupBox1, "EDExportFromLine", {104, 126, 57, 21});
    Label5 = label(GroupBox1, "Label5", "to:", {168, 130, 20, 13}, false);
    EDExportToLine = edit(GroupBox1, "EDExportToLine", {192, 126, 57, 21});

    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bOK->setGeometry(144, 290, 75, 25);
    bOK->setDefault(true);
    bCancel = new QPushButton("Cancel", this);
    bCancel->setObjectName("bCancel");
    bCancel->setGeometry(224, 290, 75, 25);

    QWidget* order[] = {EDExportFilter, EDExportFileName, EDExportESCModelName, EDExportCodePage, RBAll,
                        RBPagesRange,   EDExportFromPage, EDExportToPage,       RBPagesList,      EDExportPages,
                        RBLinesRange,   EDExportFromLine, EDExportToLine,       bOK,              bCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(bOK, &QPushButton::clicked, this, [this] {
        if (CheckAndStore())
            SetModalResult(plat::mrOk);
    });
    connect(bCancel, &QPushButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(bFileName, &QToolButton::clicked, this, [this] { FileNameClick(); });
    connect(EDExportFilter, &QComboBox::activated, this, [this] { FormatChanged(); });
    const std::pair<QRadioButton*, QLineEdit*> firstEdits[] = {
        {RBPagesRange, EDExportFromPage}, {RBPagesList, EDExportPages}, {RBLinesRange, EDExportFromLine}};
    for (const auto& edit : firstEdits) {
        QLineEdit* first = edit.second;
        connect(edit.first, &QRadioButton::clicked, first, [first] { first->setFocus(); });
    }
    const std::pair<QLineEdit*, QRadioButton*> typed[] = {{EDExportFromPage, RBPagesRange},
                                                          {EDExportToPage, RBPagesRange},
                                                          {EDExportPages, RBPagesList},
                                                          {EDExportFromLine, RBLinesRange},
                                                          {EDExportToLine, RBLinesRange}};
    for (const auto& edit : typed) {
        QRadioButton* button = edit.second;
        connect(edit.first, &QLineEdit::textEdited, button, [button] { button->setChecked(true); });
    }
}

const TprTxExportFormat* TprTxExportParamsForm::CurrentFormat() const
{
    const int i = EDExportFilter->currentIndex();
    return i >= 0 && i < static_cast<int>(formats_.size()) ? &formats_[static_cast<size_t>(i)] : nullptr;
}

void TprTxExportParamsForm::Fill(const TprTxReportOptions& options, const std::vector<TprTxExportFormat>& formats,
                                 const std::vector<std::string>& lines, const TprTxExportSettings& settings)
{
    settings_ = settings;
    const TprTxExportParams& p = settings.Params;
    formats_ = formats;
    EDExportFilter->clear();
    int selected = -1;
    for (size_t i = 0; i < formats_.size(); ++i) {
        EDExportFilter->addItem(plat::ToQString(formats_[i].Description));
        if (selected < 0 && plat::AnsiSameText(formats_[i].ClassName, settings.ExportFilter))
            selected = static_cast<int>(i);
    }
    EDExportFilter->setCurrentIndex(selected < 0 && !formats_.empty() ? 0 : selected);

    pageCount_ = options.SplitPages(lines, false, nullptr, 0);
    lineCount_ = static_cast<int>(lines.size());
    for (QWidget* w : std::initializer_list<QWidget*>{RBPagesRange, Label2, RBPagesList, EDExportPages, EDExportFromPage,
                                                      EDExportToPage})
        w->setEnabled(pageCount_ > 1);
    for (QWidget* w : std::initializer_list<QWidget*>{RBLinesRange, Label5, EDExportFromLine, EDExportToLine})
        w->setEnabled(lineCount_ > 1);

    const auto show = [](QLineEdit* e, int v) { e->setText(v > 0 ? QString::number(v) : QString()); };
    show(EDExportFromPage, p.FromPage);
    show(EDExportToPage, p.ToPage);
    show(EDExportFromLine, p.FromLine);
    show(EDExportToLine, p.ToLine);
    EDExportPages->setText(plat::ToQString(p.Pages));
    EDExportFileName->setText(plat::ToQString(p.FileName));

    if (p.PagesMode == TprTxPrintPagesMode::ppmAll || pageCount_ == 1)
        RBAll->setChecked(true);
    if (p.PagesMode == TprTxPrintPagesMode::ppmPagesRange && pageCount_ > 1)
        RBPagesRange->setChecked(true);
    if (p.PagesMode == TprTxPrintPagesMode::ppmPagesList && pageCount_ > 1)
        RBPagesList->setChecked(true);
    if (p.LinesRange && lineCount_ > 1)
        RBLinesRange->setChecked(true);

    EDExportCodePage->setCurrentIndex(p.CodePage == TprTxCodePage::prtxcpWIN1251 ? 1 : 0);
    EDExportESCModelName->clear();
    EDExportESCModelName->addItem(kNoModel);
    for (int i = 0; i < options.ESCModelsCount(); ++i)
        EDExportESCModelName->addItem(plat::ToQString(options.ESCModels(i).ModelName));
    const int model = p.UseESCModel ? options.IndexOfESCModel(p.ESCModelName) : -1;
    EDExportESCModelName->setCurrentIndex(model + 1);
}

void TprTxExportParamsForm::FormatChanged()
{
    const TprTxExportFormat* format = CurrentFormat();
    const QString name = EDExportFileName->text();
    if (!format || name.trimmed().isEmpty())
        return;
    const QFileInfo info(name);
    const QString folder = name.left(name.size() - info.fileName().size());
    const QString base = info.fileName().contains('.') ? info.completeBaseName() : info.fileName();
    EDExportFileName->setText(folder + base + "." + plat::ToQString(format->Extension));
}

void TprTxExportParamsForm::FileNameClick()
{
    plat::TFileDialogRequest request;
    request.owner = this;
    request.kind = plat::TFileDialogKind::Save;
    request.name = "SaveDialog";
    QStringList filters{"*.* (*)"};
    for (const TprTxExportFormat& f : formats_)
        filters << plat::ToQString(plat::Format("%s (*.%s)", {f.Description, f.Extension}));
    request.nameFilters = filters;
    const int index = EDExportFilter->currentIndex();
    if (index >= 0)
        request.selectedFilter = filters[index + 1];
    request.fileName = EDExportFileName->text();
    const plat::TFileChoice choice = plat::RunFileDialog(request);
    if (!choice.chosen)
        return;
    const QString chosen = choice.fileName;
    const QString suffix = QFileInfo(chosen).suffix();
    const int filter = filters.indexOf(choice.nameFilter);
    if (!suffix.isEmpty()) {
        EDExportFileName->setText(chosen);
        for (size_t i = 0; i < formats_.size(); ++i)
            if (suffix.compare(plat::ToQString(formats_[i].Extension), Qt::CaseInsensitive) == 0) {
                EDExportFilter->setCurrentIndex(static_cast<int>(i));
                break;
            }
    } else if (filter <= 0) {
        EDExportFileName->setText(chosen);
    } else {
        EDExportFilter->setCurrentIndex(filter - 1);
        EDExportFileName->setText(chosen + "." + plat::ToQString(formats_[static_cast<size_t>(filter - 1)].Extension));
    }
}

bool TprTxExportParamsForm::CheckRange(QLineEdit* from, QLineEdit* to, int count, const std::string& message)
{
    int first = 0, last = 0;
    const bool firstOk = NumberOf(from, first) && first >= 1 && first <= count;
    const bool lastOk = NumberOf(to, last) && last >= 1 && last <= count;
    QLineEdit* failed = !firstOk ? from : !lastOk ? to : last < first ? from : nullptr;
    if (!failed)
        return true;
    failed->setFocus();
    prShowError(message);
    return false;
}

bool TprTxExportParamsForm::CheckPageList()
{
    if (plat::CheckPageList(EDExportPages->text().toStdString(), 1, pageCount_) == plat::TPageListCheck::Valid)
        return true;
    EDExportPages->setFocus();
    prShowError(prLoadStr(-190));
    return false;
}

bool TprTxExportParamsForm::CheckAndStore()
{
    const TprTxExportFormat* format = CurrentFormat();
    if (!format || EDExportFileName->text().trimmed().isEmpty()) {
        (format ? static_cast<QWidget*>(EDExportFileName) : EDExportFilter)->setFocus();
        prShowError(prLoadStr(-188));
        return false;
    }
    if (RBPagesRange->isChecked() && !CheckRange(EDExportFromPage, EDExportToPage, pageCount_, prLoadStr(-189)))
        return false;
    if (RBPagesList->isChecked() && !CheckPageList())
        return false;
    if (RBLinesRange->isChecked() &&
        !CheckRange(EDExportFromLine, EDExportToLine, lineCount_, "Lines range is not valid"))
        return false;

    settings_.ExportFilter = format->ClassName;
    TprTxExportParams& p = settings_.Params;
    p.FileName = EDExportFileName->text().toStdString();
    p.LinesRange = false;
    if (RBPagesRange->isChecked())
        p.PagesMode = TprTxPrintPagesMode::ppmPagesRange;
    else if (RBPagesList->isChecked())
        p.PagesMode = TprTxPrintPagesMode::ppmPagesList;
    else if (RBLinesRange->isChecked())
        p.LinesRange = true;
    else
        p.PagesMode = TprTxPrintPagesMode::ppmAll;
    p.FromPage = RBPagesRange->isChecked() ? IntOr0(EDExportFromPage) : 0;
    p.ToPage = RBPagesRange->isChecked() ? IntOr0(EDExportToPage) : 0;
    p.FromLine = RBLinesRange->isChecked() ? IntOr0(EDExportFromLine) : 0;
    p.ToLine = RBLinesRange->isChecked() ? IntOr0(EDExportToLine) : 0;
    p.Pages = EDExportPages->text().toStdString();
    p.CodePage = EDExportCodePage->currentIndex() == 1 ? TprTxCodePage::prtxcpWIN1251 : TprTxCodePage::prtxcpDOS866;
    p.UseESCModel = EDExportESCModelName->currentIndex() > 0;
    p.ESCModelName = p.UseESCModel ? EDExportESCModelName->currentText().toStdString() : std::string();
    return true;
}

bool TprTxExportParamsForm::Edit(const TprTxReportOptions& options, const std::vector<TprTxExportFormat>& formats,
                                 const std::vector<std::string>& lines, TprTxExportSettings& settings)
{
    Fill(options, formats, lines, settings);
    const int result = ExportFormHookSlot() ? ExportFormHookSlot()(*this) : ShowModal();
    if (result != plat::mrOk)
        return false;
    settings = settings_;
    return true;
}

bool TprTxExportParamsForm::EditExportParams(TprTxReport* report)
{
    TprTxExportSettings settings = report->ExportSettings();
    if (!Edit(prTxReportOptions(), report->ExportFormats(), report->Device().Lines(), settings))
        return false;
    report->SetExportSettings(settings);
    return true;
}

void prSetTxExportParamsFormHook(TprTxExportParamsFormHook hook)
{
    ExportFormHookSlot() = std::move(hook);
}

} // namespace auxreport
