#include "auxreport/textui/tx_preview_options.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "auxreport/preview/dialog_buttons.h"
#include "auxreport/preview/vgr_buttons.h"
#include "auxreport/textui/tx_preview_panel.h"

namespace auxreport {

TprTxPreviewPanelOptionsForm::TprTxPreviewPanelOptionsForm(QWidget* parent) : TprForm(parent)
{
    setObjectName("TprTxPreviewPanelOptionsForm");
    setWindowTitle("Options");
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget;
    auto* main = new QWidget;
    pages->addTab(main, "Main");
    layout->addWidget(pages);
    auto* mainLayout = new QVBoxLayout(main);

    auto* fontBox = new QGroupBox(" Font: ");
    auto* fontGrid = new QGridLayout(fontBox);
    fontGrid->addWidget(new QLabel("Name:"), 0, 0);
    fontName_ = prNamed(new TvgrFontComboBox, "EDFontName");
    fontName_->FixedOnly = true;
    fontName_->FillFonts();
    fontGrid->addWidget(fontName_, 0, 1);
    fontGrid->addWidget(new QLabel("Size:"), 1, 0);
    fontSize_ = prNamed(new QSpinBox, "EDFontSize");
    fontSize_->setRange(1, 200);
    fontGrid->addWidget(fontSize_, 1, 1);
    mainLayout->addWidget(fontBox);

    auto* colorBox = new QGroupBox(" Colors: ");
    auto* colorGrid = new QGridLayout(colorBox);
    backColor_ = AddColor(colorGrid, 0, 0, "Back color:", "bBackColor");
    textColor_ = AddColor(colorGrid, 0, 2, "Text color:", "bTextColor");
    findedBackColor_ = AddColor(colorGrid, 1, 0, "Find back color:", "bFindedBackColor");
    findedTextColor_ = AddColor(colorGrid, 1, 2, "Find text color:", "bFindedTextColor");
    selectionBackColor_ = AddColor(colorGrid, 2, 0, "Selection back color:", "bSelectionBackColor");
    selectionTextColor_ = AddColor(colorGrid, 2, 2, "Selection text color:", "bSelectionTextColor");
    mainLayout->addWidget(colorBox);
    prAddOkCancelButtons(this, layout);
    resize(sizeHint());
}

TvgrColorButton* TprTxPreviewPanelOptionsForm::AddColor(QGridLayout* grid, int row, int column, const char* caption,
                                                        const char* name)
{
    grid->addWidget(new QLabel(caption), row, column);
    auto* button = prNamed(new TvgrColorButton, name);
    grid->addWidget(button, row, column + 1);
    return button;
}

bool TprTxPreviewPanelOptionsForm::EditOptions(TprTxPreviewPanel* panel)
{
    TprFixedFont& font = panel->Font();
    fontName_->SelectFontName(QString::fromStdString(font.Name()));
    fontSize_->setValue(font.Size());
    backColor_->SetSelectedColor(panel->Color());
    textColor_->SetSelectedColor(panel->TextColor());
    findedBackColor_->SetSelectedColor(panel->FindedBackColor());
    findedTextColor_->SetSelectedColor(panel->FindedTextColor());
    selectionBackColor_->SetSelectedColor(panel->SelectionBackColor());
    selectionTextColor_->SetSelectedColor(panel->SelectionTextColor());
    if (ShowModal() != plat::mrOk)
        return false;
    // A font the list does not hold (none selected) stays as it is.
    if (fontName_->currentIndex() >= 0)
        font.SetName(fontName_->currentText().toStdString());
    font.SetSize(fontSize_->value());
    panel->SetColor(backColor_->SelectedColor());
    panel->SetTextColor(textColor_->SelectedColor());
    panel->SetFindedBackColor(findedBackColor_->SelectedColor());
    panel->SetFindedTextColor(findedTextColor_->SelectedColor());
    panel->SetSelectionBackColor(selectionBackColor_->SelectedColor());
    panel->SetSelectionTextColor(selectionTextColor_->SelectedColor());
    return true;
}

} // namespace auxreport
