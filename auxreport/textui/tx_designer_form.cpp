#include "auxreport/textui/tx_designer_form.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <span>

#include "auxreport/core/util/ui_texts.h"
#include "auxreport/designer/designer_window.h"
#include "auxreport/preview/designer_functions.h"
#include "auxreport/text/tx_memo.h"
#include "auxreport/text/tx_options.h"
#include "auxreport/text/tx_report.h"
#include "auxreport/textui/tx_designer_panel.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace auxreport {

namespace {

// The alignment buttons of the text tool bar with their hints, in value order.
const std::pair<const char*, int> kTxHAlignButtons[] = {{"bHLeft", 30}, {"bHCenter", 31}, {"bHRight", 32},
                                                        {"bHJustify", -541}};
const std::pair<const char*, int> kTxVAlignButtons[] = {{"bVTop", 33}, {"bVCenter", 34}, {"bVBottom", 35}};

// The one value all entries share, or -1.
template <class T, class Get>
int TxCommonValue(const std::vector<T*>& items, Get get)
{
    if (items.empty())
        return -1;
    const int first = get(*items.front());
    for (const T* item : items)
        if (get(*item) != first)
            return -1;
    return first;
}

QString TxCellsText(int x, int y)
{
    return QString::fromStdString(plat::Format("%d,%d", {x, y}));
}

} // namespace

TprTxDesignerForm::TprTxDesignerForm(QWidget* parent) : TprCustomDesignerForm(parent)
{
    setObjectName("TprTxDesignerForm");
    resize(800, 600);
    designerPanel_ = new TprTxDesignerPanel(this);
    designerPanel_->setObjectName("FDesignerPanel");
    designerPanel_->PopupInsertObjectMenu = false;
    designerPanel_->PopupInsertBandMenu = false;
    designerPanel_->OnWhileObjectDrag = [this](TprCustomDesignerPanel*, const plat::TRect& r) { ShowCellRect(r); };
    designerPanel_->OnWhileObjectResize = [this](TprCustomDesignerPanel*, const plat::TRect& r) { ShowCellRect(r); };
    designerPanel_->OnDesignerMouseMove = [this](TprCustomDesignerPanel*, Qt::KeyboardModifiers, int x, int y) {
        const TprTxDesignerPanel* p = designerPanel_;
        SetStatusText(3, TxCellsText(p->PixelsToUnitsX(x + p->GetHorzScrollPos()),
                                     p->PixelsToUnitsY(y + p->GetVertScrollPos())));
    };
    designerPanel_->OnApplyObjectsProps = [this](TprCustomDesignerPanel*) { UpdateToolbars(); };
    BuildFrame({{80, nullptr}, {175, "SELECTEDTOPLEFT"}, {175, "SELECTEDSIZES"}, {80, "MOUSE"}, {50, nullptr}});
    CreateCommonActions();
    AddAction("aQuit", 56, "", [this] { Close(); });
    CreateToolBars();
    CreateMenu({{"aNew", "aOpen", "aSave", "aSaveAs", "-", "aReportParams", "aPageParams", "-", "aPreview", "aPrint",
                 "-", "aQuit"},
                {"aCut", "aCopy", "aPaste", "-", "aDelete", "-", "aBringToFront", "aSendToBack", "-", "aGroups", "aFunc",
                 "aVariables", "-", "aFind"},
                {"aOptions", "-"},
                {{"tbFile", 255},
                 {"tbObject", 256},
                 {"tbObjects", 257},
                 {"tbText", 258},
                 {"tbAlign", 260},
                 {"tbSize", 261},
                 {"tbNudge", 262}}});
    OnClose = [](plat::TForm*, plat::TCloseAction& action) { action = plat::caFree; };
    OnCloseQuery = [this](plat::TForm*, bool& canClose) { canClose = CloseQuery(); };
}

TprTxDesignerForm::~TprTxDesignerForm() = default;

TprCustomDesignerPanel* TprTxDesignerForm::GetDesignerPanel() const
{
    return designerPanel_;
}

TprTxReport* TprTxDesignerForm::TxReport() const
{
    return qobject_cast<TprTxReport*>(Report());
}

// ---- The text tool bar ----

void TprTxDesignerForm::CreateTextToolBars()
{
    QToolBar* text = NewToolBar("tbText", 22, 1);
    edFontStyle_ = new QComboBox(text);
    edFontStyle_->setObjectName("EDFontStyle");
    const TprTxReportOptions& options = prTxReportOptions();
    for (int i = 0; i < options.TxFontStylesCount(); ++i)
        edFontStyle_->addItem(QString::fromStdString(options.TxFontStyles(i).Description));
    edFontStyle_->setCurrentIndex(-1);
    edFontStyle_->setMinimumContentsLength(12);
    text->addWidget(edFontStyle_);
    connect(edFontStyle_, &QComboBox::activated, this, [this] { FontStyleClick(); });

    QToolButton* fontOptions = ToolButton(text, "bFontOptions", 0, false);
    fontOptions->setToolTip("Font params");
    fontOptions->setText("Font params");
    fontOptions->setPopupMode(QToolButton::InstantPopup);
    pmFontOptions_ = new QMenu(fontOptions);
    pmFontOptions_->setObjectName("PMFontOptions");
    for (int i = 0; i < options.TxFontOptionsCount(); ++i) {
        QAction* item = pmFontOptions_->addAction(QString::fromStdString(options.TxFontOptions(i).Description));
        item->setCheckable(true);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, item] { FontOptionClick(item); });
    }
    fontOptions->setMenu(pmFontOptions_);

    // Grouped buttons that may all be up: pressing one releases the others of its group.
    auto group = [this, text](const auto& buttons, bool horizontal) {
        text->addSeparator();
        std::vector<QToolButton*> made;
        for (const auto& [name, hint] : buttons)
            made.push_back(ToolButton(text, name, hint, true));
        for (QToolButton* button : made)
            connect(button, &QToolButton::clicked, this, [this, made, button, horizontal](bool checked) {
                if (checked)
                    for (QToolButton* other : made)
                        if (other != button)
                            other->setChecked(false);
                AlignClick(horizontal);
            });
    };
    group(kTxHAlignButtons, true);
    group(kTxVAlignButtons, false);
}

std::vector<TprTxMemoObjRecVersion*> TprTxDesignerForm::SelectedMemoVersions() const
{
    std::vector<TprTxMemoObjRecVersion*> result;
    for (TprDesignComponent* c : designerPanel_->SelectedObjects())
        if (auto* memo = qobject_cast<TprTxMemoObj*>(c))
            if (TprTxMemoObjRecVersion* version = memo->DefaultMemoVersion())
                result.push_back(version);
    return result;
}

void TprTxDesignerForm::UpdateToolbars()
{
    updating_ = true;
    const std::vector<TprTxMemoObjRecVersion*> versions = SelectedMemoVersions();
    bool hasMemo = false;
    for (TprDesignComponent* c : designerPanel_->SelectedObjects())
        hasMemo = hasMemo || qobject_cast<TprTxMemoObj*>(c);
    prSetToolBarEnabled(ToolBarByName("tbText"), hasMemo);
    if (hasMemo) {
        const TprTxReportOptions& options = prTxReportOptions();
        edFontStyle_->setCurrentIndex(TxCommonValue(versions, [&options](const TprTxMemoObjRecVersion& v) {
            return v.Font.Style ? options.IndexOfTxFontStyle(v.Font.Style) : -1;
        }));
        for (QAction* item : pmFontOptions_->actions()) {
            const TprTxFontOption* option = &options.TxFontOptions(item->data().toInt());
            bool all = !versions.empty();
            for (const TprTxMemoObjRecVersion* v : versions)
                all = all && v->Font.Options.Contains(option);
            item->setChecked(all);
        }
        const int h = TxCommonValue(versions, [](const TprTxMemoObjRecVersion& v) { return static_cast<int>(v.hAlign); });
        for (int i = 0; i < 4; ++i)
            Button(kTxHAlignButtons[i].first)->setChecked(h == i);
        const int v = TxCommonValue(versions, [](const TprTxMemoObjRecVersion& x) { return static_cast<int>(x.vAlign); });
        for (int i = 0; i < 3; ++i)
            Button(kTxVAlignButtons[i].first)->setChecked(v == i);
    }
    updating_ = false;
    UpdateActions();
}

void TprTxDesignerForm::MemosChanged(bool changed)
{
    if (changed)
        designerPanel_->NotifyTemplateChanged(true);
    designerPanel_->SelectedObjectsChanged();
}

void TprTxDesignerForm::AlignClick(bool horizontal)
{
    if (updating_)
        return;
    int pressed = -1, i = 0;
    for (const auto& [name, hint] : horizontal ? std::span<const std::pair<const char*, int>>(kTxHAlignButtons)
                                                  : std::span<const std::pair<const char*, int>>(kTxVAlignButtons)) {
        if (Button(name)->isChecked())
            pressed = i;
        ++i;
    }
    if (pressed < 0)
        return;
    bool changed = false;
    for (TprTxMemoObjRecVersion* v : SelectedMemoVersions()) {
        const int old = horizontal ? static_cast<int>(v->hAlign) : static_cast<int>(v->vAlign);
        changed = changed || old != pressed;
        if (horizontal)
            v->hAlign = static_cast<TprTxMemoObjRecVersion::THAlign>(pressed);
        else
            v->vAlign = static_cast<TprTxMemoObjRecVersion::TVAlign>(pressed);
    }
    MemosChanged(changed);
}

void TprTxDesignerForm::FontStyleClick()
{
    const int index = edFontStyle_->currentIndex();
    if (updating_ || index < 0)
        return;
    const TprTxFontStyle* style = &prTxReportOptions().TxFontStyles(index);
    bool changed = false;
    for (TprTxMemoObjRecVersion* v : SelectedMemoVersions()) {
        changed = changed || v->Font.Style != style;
        v->Font.Style = style;
    }
    MemosChanged(changed);
}

void TprTxDesignerForm::FontOptionClick(QAction* item)
{
    if (updating_)
        return;
    // The item's tick has already turned: it was ticked when it is not now.
    const bool wasChecked = !item->isChecked();
    const TprTxFontOption* option = &prTxReportOptions().TxFontOptions(item->data().toInt());
    bool changed = false;
    for (TprTxMemoObjRecVersion* v : SelectedMemoVersions()) {
        if (wasChecked && v->Font.Options.Contains(option)) {
            v->Font.Options.Remove(option);
            changed = true;
        } else if (!wasChecked && v->Font.Options.Add(option) >= 0) {
            changed = true;
        }
    }
    MemosChanged(changed);
}

// ---- The report, actions and status ----

void TprTxDesignerForm::ConnectDesignerPanel()
{
    TprCustomReport* report = Report();
    auto* text = qobject_cast<TprTxReport*>(report);
    if (report && !text)
        throw plat::EInvalidCast("Invalid class typecast");
    designerPanel_->SetReport(text);
    TprCustomDesignerForm::ConnectDesignerPanel();
    BindReport();
}

void TprTxDesignerForm::UpdateActions()
{
    TprCustomDesignerForm::UpdateActions();
    Action("aQuit")->setEnabled(!designerPanel_->IsInplaceEditing());
}

void TprTxDesignerForm::SelectionChanged()
{
    SetStatusText(4, QString::fromStdString(GetSelectionInfo()));
    TprCustomDesignerForm::SelectionChanged();
}

void TprTxDesignerForm::ShowCellRect(const plat::TRect& r)
{
    SetStatusText(1, TxCellsText(r.Left, r.Top));
    SetStatusText(2, TxCellsText(r.Right - r.Left, r.Bottom - r.Top));
}

void TprTxDesignerForm::UpdateStatusBar()
{
    if (designerPanel_->GetSelectedCount() == 0) {
        SetStatusText(1, QString());
        SetStatusText(2, QString());
        return;
    }
    ShowCellRect(designerPanel_->SelRect());
}

void prInitTextDesigner()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    prInitDesigner();
    prRegisterViewerForm<TprTxDesignerForm>("TprTxDesignerForm");
}

} // namespace auxreport
