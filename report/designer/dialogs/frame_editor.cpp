#include "report/designer/dialogs/frame_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/views/frame.h"
#include "report/core/model/views/view.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"
#include "report/designer/controls/popup_form.h"
#include "report/designer/controls/selectors.h"

namespace report {

namespace {

QComboBox* AddWidthBox(QToolBar* bar, const char* name, int hint, const QStringList& items)
{
    auto* box = new QComboBox(bar);
    box->setObjectName(name);
    box->setEditable(true);
    box->setToolTip(frxDesignerText(hint));
    box->addItems(items);
    box->setMinimumWidth(60);
    bar->addWidget(box);
    return box;
}

// The entries of FrameLineCB, in list order, with the side each one edits.
constexpr int kFrameLineIds[] = {5208, 5206, 5207, 5204, 5205};
constexpr TfrxFrame::TSide kFrameLineSides[] = {TfrxFrame::sLeft, TfrxFrame::sLeft, TfrxFrame::sRight,
                                                TfrxFrame::sTop, TfrxFrame::sBottom};

} // namespace

TfrxFrameEditorForm::TfrxFrameEditorForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), frame_(std::make_unique<TfrxFrame>())
{
    Setup("frxFrameEditorForm", 5200);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(frxDesignerText(5201), this), 0, 0);
    FrameTB = new QToolBar(this);
    FrameTB->setObjectName("FrameTB");
    TopB = frxAddToolButton(FrameTB, "TopB", 32, 5204, true);
    BottomB = frxAddToolButton(FrameTB, "BottomB", 33, 5205, true);
    LeftB = frxAddToolButton(FrameTB, "LeftB", 34, 5206, true);
    RightB = frxAddToolButton(FrameTB, "RightB", 35, 5207, true);
    AllB = frxAddToolButton(FrameTB, "AllB", 36, 5208, false);
    NoneB = frxAddToolButton(FrameTB, "NoneB", 37, 5209, false);
    layout->addWidget(FrameTB, 1, 0);

    layout->addWidget(new QLabel(frxDesignerText(2321), this), 2, 0);
    LineTB = new QToolBar(this);
    LineTB->setObjectName("LineTB");
    FrameColorB = frxAddToolButton(LineTB, "FrameColorB", 39, 5210, false);
    FrameStyleB = frxAddToolButton(LineTB, "FrameStyleB", 40, 5211, false);
    FrameWidthCB = AddWidthBox(LineTB, "FrameWidthCB", 5212,
                               {"0,1", "0,5", "1", "1,5", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    layout->addWidget(LineTB, 3, 0);

    layout->addWidget(new QLabel(frxDesignerText(5203), this), 4, 0);
    ShadowTB = new QToolBar(this);
    ShadowTB->setObjectName("ShadowTB");
    ShadowB = frxAddToolButton(ShadowTB, "ShadowB", 60, 5213, true);
    ShadowColorB = frxAddToolButton(ShadowTB, "ShadowColorB", 39, 5214, false);
    ShadowWidthCB =
        AddWidthBox(ShadowTB, "ShadowWidthCB", 5215, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    layout->addWidget(ShadowTB, 5, 0);

    layout->addWidget(new QLabel(frxDesignerText(5202), this), 6, 0);
    FrameLineCB = new QComboBox(this);
    FrameLineCB->setObjectName("FrameLineCB");
    for (int id : kFrameLineIds)
        FrameLineCB->addItem(frxDesignerText(id));
    FrameLineCB->setCurrentIndex(1);
    layout->addWidget(FrameLineCB, 7, 0);

    layout->addLayout(OkCancelRow(OkB, CancelB), 8, 0);
    SetClientWidth(sizeHint().width());
    SetClientHeight(sizeHint().height());

    connect(TopB, &QToolButton::clicked, this, [this] { ToggleSide(TfrxFrameStyles::ftTop); });
    connect(BottomB, &QToolButton::clicked, this, [this] { ToggleSide(TfrxFrameStyles::ftBottom); });
    connect(LeftB, &QToolButton::clicked, this, [this] { ToggleSide(TfrxFrameStyles::ftLeft); });
    connect(RightB, &QToolButton::clicked, this, [this] { ToggleSide(TfrxFrameStyles::ftRight); });
    connect(AllB, &QToolButton::clicked, this, [this] {
        frame_->SetTyp(TfrxFrameStyles::ftLeft | TfrxFrameStyles::ftRight | TfrxFrameStyles::ftTop |
                       TfrxFrameStyles::ftBottom);
        Refresh();
    });
    connect(NoneB, &QToolButton::clicked, this, [this] {
        frame_->SetTyp({});
        Refresh();
    });
    connect(ShadowB, &QToolButton::clicked, this, [this] {
        frame_->SetDropShadow(ShadowB->isChecked());
        Refresh();
    });
    connect(FrameColorB, &QToolButton::clicked, this, [this] { ChooseColor(false); });
    connect(ShadowColorB, &QToolButton::clicked, this, [this] { ChooseColor(true); });
    connect(FrameStyleB, &QToolButton::clicked, this, [this] { ChooseStyle(); });
    connect(FrameWidthCB, &QComboBox::activated, this, [this] { FrameWidthChosen(); });
    connect(FrameWidthCB->lineEdit(), &QLineEdit::editingFinished, this, [this] { FrameWidthChosen(); });
    connect(ShadowWidthCB, &QComboBox::activated, this, [this] { ShadowWidthChosen(); });
    connect(ShadowWidthCB->lineEdit(), &QLineEdit::editingFinished, this, [this] { ShadowWidthChosen(); });
    connect(FrameLineCB, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
}

TfrxFrameEditorForm::~TfrxFrameEditorForm() = default;

TfrxFrameLine* TfrxFrameEditorForm::SelectedLine() const
{
    const int index = std::clamp(FrameLineCB->currentIndex(), 0, 4);
    return frame_->Line(kFrameLineSides[index]);
}

void TfrxFrameEditorForm::FormShow()
{
    Refresh();
}

void TfrxFrameEditorForm::ToggleSide(int side)
{
    TfrxFrameTypes typ = frame_->Typ();
    typ ^= static_cast<TfrxFrameType>(side);
    frame_->SetTyp(typ);
    Refresh();
}

void TfrxFrameEditorForm::FrameWidthChosen()
{
    if (refreshing_)
        return;
    try {
        SelectedLine()->SetWidth(frxParseFloat(FrameWidthCB->currentText().toStdString()));
    } catch (const plat::Exception&) {
        // a box that holds no number keeps the line's width (shown again below)
    }
    Refresh();
}

void TfrxFrameEditorForm::ShadowWidthChosen()
{
    if (refreshing_)
        return;
    try {
        frame_->SetShadowWidth(frxParseFloat(ShadowWidthCB->currentText().toStdString()));
    } catch (const plat::Exception&) {
    }
    Refresh();
}

void TfrxFrameEditorForm::ChooseColor(bool shadow)
{
    auto* selector = new TfrxColorSelector(shadow ? ShadowColorB : FrameColorB);
    selector->OnChange = [this, shadow](TfrxCustomSelector* sender) {
        const plat::TColor color = static_cast<TfrxColorSelector*>(sender)->Color();
        if (shadow)
            frame_->SetShadowColor(color);
        else
            SelectedLine()->SetColor(color);
        Refresh();
    };
}

void TfrxFrameEditorForm::ChooseStyle()
{
    auto* selector = new TfrxLineSelector(FrameStyleB);
    selector->OnChange = [this](TfrxCustomSelector* sender) {
        SelectedLine()->SetStyle(static_cast<TfrxFrameStyle>(static_cast<TfrxLineSelector*>(sender)->Style()));
        Refresh();
    };
}

void TfrxFrameEditorForm::Refresh()
{
    refreshing_ = true;
    const TfrxFrameTypes typ = frame_->Typ();
    TopB->setChecked(typ.testFlag(TfrxFrameStyles::ftTop));
    BottomB->setChecked(typ.testFlag(TfrxFrameStyles::ftBottom));
    LeftB->setChecked(typ.testFlag(TfrxFrameStyles::ftLeft));
    RightB->setChecked(typ.testFlag(TfrxFrameStyles::ftRight));
    ShadowB->setChecked(frame_->DropShadow());
    FrameWidthCB->setEditText(QString::fromStdString(plat::FloatToStr(SelectedLine()->Width())));
    ShadowWidthCB->setEditText(QString::fromStdString(plat::FloatToStr(frame_->ShadowWidth())));
    if (FrameLineCB->currentIndex() == 0) {
        const TfrxLineLook look = frame_->LeftLine()->Look();
        frame_->SetStyle(look.Style);
        frame_->SetColor(look.Color);
        frame_->SetWidth(look.Width);
    }
    refreshing_ = false;
}

bool frxEditFrames(TfrxCustomDesigner* designer, const std::vector<TfrxView*>& views)
{
    if (views.empty())
        return false;
    TfrxFrameEditorForm editor(designer);
    editor.Frame().Assign(*views.front()->Frame());
    if (!editor.Execute())
        return false;
    for (TfrxView* view : views)
        view->Frame()->Assign(editor.Frame());
    return true;
}

} // namespace report
