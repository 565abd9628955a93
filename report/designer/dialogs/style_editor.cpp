#include "report/designer/dialogs/style_editor.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/graphics/canvas.h"
#include "platform/gui/font_dialog.h"
#include "platform/rtl/exceptions.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/report.h"
#include "report/core/model/styles.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/controls/selectors.h"
#include "report/designer/designer.h"
#include "report/designer/dialogs/form_position.h"
#include "report/designer/dialogs/frame_editor.h"
#include "report/designer/dialogs/xml_set_file.h"

namespace report {

namespace {

const char* const kStyleEditorSection = "Form4.TfrxStyleEditorForm";

// The preview box: paints through the editor.
class TStyleSampleBox : public QWidget {
public:
    TStyleSampleBox(QWidget* parent, std::function<void()> paint) : QWidget(parent), paint_(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override { paint_(); }

private:
    std::function<void()> paint_;
};

QString StyleSetFilter()
{
    return frxDesignerText("dsStyleFile") + " (*.zs3)|*.zs3";
}

} // namespace

TfrxStyleEditorForm::TfrxStyleEditorForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), styles_(std::make_unique<TfrxStyles>())
{
    Setup("frxStyleEditorForm", 5100, plat::bsSizeable);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    AddB = frxAddToolButton(ToolBar, "AddB", 70, 5104);
    DeleteB = frxAddToolButton(ToolBar, "DeleteB", 51, 5105);
    EditB = frxAddToolButton(ToolBar, "EditB", 29, 5106);
    ToolBar->addSeparator();
    LoadB = frxAddToolButton(ToolBar, "LoadB", 1, 5107);
    SaveB = frxAddToolButton(ToolBar, "SaveB", 2, 5108);
    ToolBar->addSeparator();
    CancelToolB = frxAddToolButton(ToolBar, "CancelB", 55, 2);
    OkToolB = frxAddToolButton(ToolBar, "OkB", 56, 1);
    layout->addWidget(ToolBar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(4, 0, 4, 0);
    StylesTV = new QTreeWidget(this);
    StylesTV->setObjectName("StylesTV");
    StylesTV->setHeaderHidden(true);
    StylesTV->setRootIsDecorated(false);
    StylesTV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StylesTV->installEventFilter(this);
    body->addWidget(StylesTV, 1);
    auto* right = new QVBoxLayout;
    PaintBox1 = new TStyleSampleBox(this, [this] { PaintSample(); });
    PaintBox1->setObjectName("PaintBox1");
    PaintBox1->setMinimumSize(200, 120);
    right->addWidget(PaintBox1, 1);
    auto* buttons = new QHBoxLayout;
    auto addButton = [&](const char* name, int captionId, int tag) {
        auto* button = new QPushButton(frxDesignerText(captionId), this);
        button->setObjectName(name);
        button->setProperty("Tag", tag);
        buttons->addWidget(button);
        return button;
    };
    ColorB = addButton("ColorB", 5101, 2);
    FontB = addButton("FontB", 5102, 3);
    FrameB = addButton("FrameB", 5103, 4);
    right->addLayout(buttons);
    body->addLayout(right, 2);
    layout->addLayout(body, 1);
    resize(520, 300);

    connect(AddB, &QToolButton::clicked, this, [this] { AddStyle(); });
    connect(DeleteB, &QToolButton::clicked, this, [this] { DeleteStyle(); });
    connect(EditB, &QToolButton::clicked, this, [this] { EditStyleName(); });
    connect(LoadB, &QToolButton::clicked, this, [this] { LoadStyles(); });
    connect(SaveB, &QToolButton::clicked, this, [this] { SaveStyles(); });
    connect(OkToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrOk); });
    connect(CancelToolB, &QToolButton::clicked, this, [this] { SetModalResult(plat::mrCancel); });
    connect(ColorB, &QPushButton::clicked, this, [this] { ChooseColor(); });
    connect(FontB, &QPushButton::clicked, this, [this] { ChooseFont(); });
    connect(FrameB, &QPushButton::clicked, this, [this] { EditFrame(); });
    connect(StylesTV, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling_)
            UpdateControls();
    });
    connect(StylesTV, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* node) {
        if (!filling_)
            StyleRenamed(StylesTV->indexOfTopLevelItem(node));
    });
}

TfrxStyleEditorForm::~TfrxStyleEditorForm() = default;

void TfrxStyleEditorForm::FormShow()
{
    frxRestoreFormPosition(*this, Report(), kStyleEditorSection);
    if (TfrxReport* report = Report())
        styles_->Assign(report->Styles());
    FillStyles(0);
    StylesTV->setFocus();
}

void TfrxStyleEditorForm::FormHide(int modalResult)
{
    frxSaveFormPosition(*this, Report(), kStyleEditorSection);
    if (modalResult == plat::mrOk)
        if (TfrxReport* report = Report())
            report->SetStyles(styles_.get());
}

TfrxStyleItem* TfrxStyleEditorForm::SelectedStyle() const
{
    QTreeWidgetItem* node = StylesTV->currentItem();
    const int index = node ? StylesTV->indexOfTopLevelItem(node) : -1;
    return index >= 0 && index < styles_->Count() ? styles_->GetItems(index) : nullptr;
}

void TfrxStyleEditorForm::FillStyles(int index)
{
    filling_ = true;
    StylesTV->clear();
    for (int i = 0; i < styles_->Count(); ++i) {
        auto* node = new QTreeWidgetItem(StylesTV, {QString::fromStdString(styles_->GetItems(i)->Name())});
        node->setFlags(node->flags() | Qt::ItemIsEditable);
    }
    index = std::min(index, styles_->Count() - 1);
    if (index >= 0)
        StylesTV->setCurrentItem(StylesTV->topLevelItem(index));
    filling_ = false;
    UpdateControls();
}

void TfrxStyleEditorForm::UpdateControls()
{
    const bool selected = SelectedStyle() != nullptr;
    ColorB->setEnabled(selected);
    FontB->setEnabled(selected);
    FrameB->setEnabled(selected);
    DeleteB->setEnabled(selected);
    EditB->setEnabled(selected);
    PaintBox1->update();
}

void TfrxStyleEditorForm::PaintSample()
{
    QPainter painter(PaintBox1);
    plat::TCanvas canvas(&painter);
    canvas.Brush().SetColor(plat::clWindow);
    canvas.Pen().SetColor(static_cast<plat::TColor>(0x808080));
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(plat::gfx::psSolid);
    canvas.Rectangle(0, 0, PaintBox1->width(), PaintBox1->height());
    const TfrxStyleItem* style = SelectedStyle();
    if (!style)
        return;
    TfrxMemoView sample(nullptr);
    sample.SetColor(style->Color());
    sample.SetFont(style->Font());
    sample.SetFrame(style->Frame());
    sample.SetText(QString::fromStdString(frxGetResources().Get("dsStyleSample")).toStdU16String());
    sample.SetGapX(20);
    sample.SetGapY(10);
    sample.SetWidth(sample.CalcWidth());
    sample.SetHeight(sample.CalcHeight());
    sample.SetLeft(static_cast<int>((PaintBox1->width() - sample.Width()) / 2));
    sample.SetTop(static_cast<int>((PaintBox1->height() - sample.Height()) / 2));
    sample.DrawOnCanvas(canvas, 1, 1, 0, 0);
}

// --- the buttons ------------------------------------------------------------------------------------------

void TfrxStyleEditorForm::ChooseColor()
{
    if (!SelectedStyle())
        return;
    auto* selector = new TfrxColorSelector(ColorB);
    selector->OnChange = [this](TfrxCustomSelector* sender) {
        if (TfrxStyleItem* style = SelectedStyle()) {
            style->SetColor(static_cast<TfrxColorSelector*>(sender)->Color());
            PaintBox1->update();
        }
    };
}

void TfrxStyleEditorForm::ChooseFont()
{
    TfrxStyleItem* style = SelectedStyle();
    if (!style)
        return;
    plat::TFont font;
    font.Assign(*style->Font());
    if (!plat::ChooseFont(font, this))
        return;
    style->SetFont(&font);
    PaintBox1->update();
}

void TfrxStyleEditorForm::EditFrame()
{
    TfrxStyleItem* style = SelectedStyle();
    if (!style)
        return;
    TfrxFrameEditorForm editor(Designer());
    editor.Frame().Assign(*style->Frame());
    if (!editor.Execute())
        return;
    style->SetFrame(&editor.Frame());
    PaintBox1->update();
}

void TfrxStyleEditorForm::AddStyle()
{
    TfrxStyleItem* style = styles_->Add();
    style->MakeUniqueName();
    FillStyles(styles_->Count() - 1);
    EditStyleName();
}

void TfrxStyleEditorForm::DeleteStyle()
{
    QTreeWidgetItem* node = StylesTV->currentItem();
    const int index = node ? StylesTV->indexOfTopLevelItem(node) : -1;
    if (index < 0 || index >= styles_->Count())
        return;
    TfrxStyles rest;
    for (int i = 0; i < styles_->Count(); ++i)
        if (i != index)
            rest.Add()->Assign(styles_->GetItems(i));
    rest.SetName(styles_->Name());
    styles_->Assign(rest);
    FillStyles(index);
}

void TfrxStyleEditorForm::EditStyleName()
{
    if (QTreeWidgetItem* node = StylesTV->currentItem())
        StylesTV->editItem(node, 0);
}

void TfrxStyleEditorForm::StyleRenamed(int index)
{
    if (index < 0 || index >= styles_->Count())
        return;
    TfrxStyleItem* style = styles_->GetItems(index);
    QTreeWidgetItem* node = StylesTV->topLevelItem(index);
    const std::string typed = node->text(0).trimmed().toStdString();
    try {
        if (typed.empty())
            throw plat::Exception(frxGetResources().Get("dsEmptyName"));
        style->SetName(typed);
    } catch (const plat::Exception& e) {
        frxShowErrorMessage(e.Message());
    }
    filling_ = true;
    node->setText(0, QString::fromStdString(style->Name()));
    filling_ = false;
}

void TfrxStyleEditorForm::LoadStyles()
{
    TfrxDesigner* component = frxDesignerComponent();
    const std::string fileName =
        frxChooseSetFile(this, false, StyleSetFilter(), "zs3", component ? component->OpenDir() : std::string());
    if (fileName.empty())
        return;
    if (frxLoadXMLSetFile(fileName, "style", [this](TfrxXMLItem* root, bool ansiStrings) {
            styles_->LoadFromXMLItem(root, ansiStrings);
        }))
        FillStyles(0);
}

void TfrxStyleEditorForm::SaveStyles()
{
    TfrxDesigner* component = frxDesignerComponent();
    std::string fileName =
        frxChooseSetFile(this, true, StyleSetFilter(), "zs3", component ? component->SaveDir() : std::string());
    if (fileName.empty())
        return;
    const QFileInfo chosen(QString::fromStdString(fileName));
    fileName = chosen.dir().filePath(chosen.completeBaseName() + ".zs3").toStdString();
    frxSaveXMLSetFile(fileName, [this](const std::string& name) { styles_->SaveToFile(name); });
}

// --- keys -------------------------------------------------------------------------------------------------

bool TfrxStyleEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StylesTV && HandleCloseKeys(event))
        return true;
    if (watched == StylesTV && event->type() == QEvent::KeyPress && QApplication::focusWidget() == StylesTV) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            EditStyleName();
            return true;
        }
    }
    return TfrxEditorForm::eventFilter(watched, event);
}

void TfrxStyleEditorForm::keyPressEvent(QKeyEvent* event)
{
    if (HandleCloseKeys(event))
        return;
    TfrxEditorForm::keyPressEvent(event);
}

} // namespace report
