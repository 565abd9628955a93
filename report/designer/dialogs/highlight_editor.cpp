#include "report/designer/dialogs/highlight_editor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/graphics/graphics_objects.h"
#include "platform/gui/color_dialog.h"
#include "report/core/controls/combo_edit.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/views/frame.h"
#include "report/core/model/views/highlight.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

// The 14 x 15 glyph of a colour button: a 14 x 14 square with a grey border filled with the colour.
QIcon ColorGlyph(plat::TColor color)
{
    QPixmap glyph(14, 15);
    glyph.fill(plat::ToQColor(plat::clBtnFace));
    QPainter p(&glyph);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(color == clTransparent ? QBrush(Qt::NoBrush) : QBrush(plat::ToQColor(color)));
    p.drawRect(0, 0, 13, 13);
    return QIcon(glyph);
}

} // namespace

TfrxHighlightEditorForm::TfrxHighlightEditorForm(TfrxCustomDesigner* designer, TfrxCustomMemoView* memo)
    : TfrxEditorForm(designer), memo_(memo)
{
    Setup("frxHighlightEditorForm", 4600);

    auto* layout = new QGridLayout(this);
    ConditionGB = new QGroupBox(frxDesignerText(4603), this);
    ConditionGB->setObjectName("ConditionGB");
    ConditionE = new TfrxComboEdit(ConditionGB);
    ConditionE->setObjectName("ConditionE");
    (new QVBoxLayout(ConditionGB))->addWidget(ConditionE);

    FontGB = new QGroupBox(frxDesignerText(4604), this);
    FontGB->setObjectName("FontGB");
    auto* fontLayout = new QVBoxLayout(FontGB);
    BoldCB = new QCheckBox(frxDesignerText(4606), FontGB);
    BoldCB->setObjectName("BoldCB");
    ItalicCB = new QCheckBox(frxDesignerText(4607), FontGB);
    ItalicCB->setObjectName("ItalicCB");
    UnderlineCB = new QCheckBox(frxDesignerText(4608), FontGB);
    UnderlineCB->setObjectName("UnderlineCB");
    FontColorB = new QPushButton(frxDesignerText(4601), FontGB);
    FontColorB->setObjectName("FontColorB");
    for (QWidget* w : std::initializer_list<QWidget*>{BoldCB, ItalicCB, UnderlineCB, FontColorB})
        fontLayout->addWidget(w);

    BackgroundGB = new QGroupBox(frxDesignerText(4605), this);
    BackgroundGB->setObjectName("BackgroundGB");
    auto* backLayout = new QVBoxLayout(BackgroundGB);
    TransparentRB = new QRadioButton(frxDesignerText(4609), BackgroundGB);
    TransparentRB->setObjectName("TransparentRB");
    OtherRB = new QRadioButton(frxDesignerText(4610), BackgroundGB);
    OtherRB->setObjectName("OtherRB");
    BackColorB = new QPushButton(frxDesignerText(4602), BackgroundGB);
    BackColorB->setObjectName("BackColorB");
    for (QWidget* w : std::initializer_list<QWidget*>{TransparentRB, OtherRB, BackColorB})
        backLayout->addWidget(w);
    TransparentRB->setChecked(true);

    layout->addWidget(ConditionGB, 0, 0, 1, 2);
    layout->addWidget(FontGB, 1, 0);
    layout->addWidget(BackgroundGB, 1, 1);
    layout->addLayout(OkCancelRow(OkB, CancelB), 2, 0, 1, 2);
    SetClientWidth(294);
    SetClientHeight(263);

    connect(TransparentRB, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            backColor_ = clTransparent;
        UpdateControls();
    });
    connect(FontColorB, &QPushButton::clicked, this, [this] { ChooseColor(fontColor_, FontColorB); });
    connect(BackColorB, &QPushButton::clicked, this, [this] { ChooseColor(backColor_, BackColorB); });
    BindExpressionButton(ConditionE);
}

void TfrxHighlightEditorForm::EmbedInto(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    for (QGroupBox* group : {ConditionGB, FontGB, BackgroundGB})
        group->setParent(page);
    layout->addWidget(ConditionGB, 0, 0, 1, 2);
    layout->addWidget(FontGB, 1, 0);
    layout->addWidget(BackgroundGB, 1, 1);
    layout->setRowStretch(2, 1);
    ShowStep();
}

void TfrxHighlightEditorForm::FormShow()
{
    const TfrxHighlight& highlight = *memo_->Highlight();
    backColor_ = highlight.Color();
    fontColor_ = highlight.Font()->Color();
    ConditionE->setEditText(QString::fromStdString(highlight.Condition()));
    const plat::TFontStyles style = highlight.Font()->Style();
    BoldCB->setChecked(style.testFlag(plat::fsBold));
    ItalicCB->setChecked(style.testFlag(plat::fsItalic));
    UnderlineCB->setChecked(style.testFlag(plat::fsUnderline));
    const plat::TColor back = backColor_;
    if (back == clTransparent)
        TransparentRB->setChecked(true);
    else
        OtherRB->setChecked(true);
    backColor_ = back;
    UpdateControls();
}

void TfrxHighlightEditorForm::UpdateControls()
{
    BackColorB->setEnabled(OtherRB->isChecked());
    FontColorB->setIcon(ColorGlyph(fontColor_));
    BackColorB->setIcon(ColorGlyph(backColor_));
}

void TfrxHighlightEditorForm::ChooseColor(plat::TColor& color, QPushButton* button)
{
    if (!plat::ChooseColor(color, this))
        return;
    button->setIcon(ColorGlyph(color));
}

void TfrxHighlightEditorForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    TfrxHighlight& highlight = *memo_->Highlight();
    highlight.SetCondition(ConditionE->currentText().toStdString());
    plat::TFont& font = *highlight.Font();
    font.Assign(*memo_->Font());
    plat::TFontStyles style;
    style.setFlag(plat::fsBold, BoldCB->isChecked());
    style.setFlag(plat::fsItalic, ItalicCB->isChecked());
    style.setFlag(plat::fsUnderline, UnderlineCB->isChecked());
    font.SetStyle(style);
    font.SetColor(fontColor_);
    highlight.SetColor(backColor_);
}

} // namespace report
