#include "auxreport/textui/tx_font_controls.h"

#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>

#include "auxreport/text/tx_streaming.h"

namespace auxreport {

void TprTxFontControls::Create(QFormLayout* tab, const char* styleName, const char* styleCaption,
                               const char* optionsName, const char* optionsCaption)
{
    const TprTxReportOptions& catalogue = prTxReportOptions();
    style_ = new QComboBox;
    style_->setObjectName(styleName);
    for (int i = 0; i < catalogue.TxFontStylesCount(); ++i)
        style_->addItem(QString::fromStdString(catalogue.TxFontStyles(i).Description));
    tab->addRow(styleCaption, style_);
    options_ = new QListWidget;
    options_->setObjectName(optionsName);
    for (int i = 0; i < catalogue.TxFontOptionsCount(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(catalogue.TxFontOptions(i).Description), options_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    tab->addRow(optionsCaption, options_);
}

void TprTxFontControls::Load(const std::vector<const TprTxFont*>& fonts)
{
    const TprTxReportOptions& catalogue = prTxReportOptions();
    const TprTxFontStyle* common = fonts.empty() ? nullptr : fonts.front()->Style;
    for (const TprTxFont* font : fonts)
        if (font->Style != common)
            common = nullptr;
    style_->setCurrentIndex(common ? catalogue.IndexOfTxFontStyle(common) : -1);
    for (int i = 0; i < options_->count(); ++i) {
        const TprTxFontOption* option = &catalogue.TxFontOptions(i);
        size_t having = 0;
        for (const TprTxFont* font : fonts)
            having += font->Options.Contains(option) ? 1 : 0;
        const Qt::CheckState state = having == 0              ? Qt::Unchecked
                                     : having == fonts.size() ? Qt::Checked
                                                              : Qt::PartiallyChecked;
        // Only an option some fonts have can come back to gray; a click on another toggles it.
        QListWidgetItem* item = options_->item(i);
        item->setFlags(state == Qt::PartiallyChecked ? item->flags() | Qt::ItemIsUserTristate
                                                     : item->flags() & ~Qt::ItemIsUserTristate);
        item->setCheckState(state);
    }
}

const TprTxFontStyle* TprTxFontControls::ChosenStyle() const
{
    const int index = style_->currentIndex();
    return index >= 0 && index < prTxReportOptions().TxFontStylesCount() ? &prTxReportOptions().TxFontStyles(index)
                                                                        : nullptr;
}

void TprTxFontControls::Apply(const std::vector<TprTxFont*>& fonts) const
{
    const TprTxReportOptions& catalogue = prTxReportOptions();
    const TprTxFontStyle* style = ChosenStyle();
    for (TprTxFont* font : fonts) {
        if (style)
            font->Style = style;
        for (int i = 0; i < options_->count() && i < catalogue.TxFontOptionsCount(); ++i) {
            const TprTxFontOption* option = &catalogue.TxFontOptions(i);
            const Qt::CheckState state = options_->item(i)->checkState();
            if (state == Qt::Unchecked)
                font->Options.Remove(option);
            else if (state == Qt::Checked && !font->Options.Contains(option))
                font->Options.Add(option);
        }
    }
}

} // namespace auxreport
