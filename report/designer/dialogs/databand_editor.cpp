#include "report/designer/dialogs/databand_editor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

// Draws a data set entry on a filled background: the data set picture at (2, 1), the text at
// (22, 2); the "[not assigned]" entry has no picture.
class TDataSetItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        if (index.row() > 0) {
            const TfrxImageList& images = frxGetResources().GetDesignerButtonImages();
            if (images.Count() > 53)
                painter->drawImage(option.rect.left() + 2, option.rect.top() + 1, images.Image(53));
        }
        painter->drawText(option.rect.adjusted(22, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                          index.data(Qt::DisplayRole).toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width() + 22, 19};
    }
};

} // namespace

TfrxDataBandEditorForm::TfrxDataBandEditorForm(TfrxCustomDesigner* designer, TfrxDataBand* band)
    : TfrxEditorForm(designer), band_(band)
{
    Setup("frxDataBandEditorForm", 3100);

    auto* layout = new QVBoxLayout(this);
    DatasetsLB = new QListWidget(this);
    DatasetsLB->setObjectName("DatasetsLB");
    DatasetsLB->setItemDelegate(new TDataSetItemDelegate(DatasetsLB));
    layout->addWidget(DatasetsLB, 1);
    auto* records = new QHBoxLayout;
    records->addWidget(new QLabel(frxDesignerText(3101), this));
    RecordsE = new QSpinBox(this);
    RecordsE->setObjectName("RecordsE");
    RecordsE->setRange(0, 32767);
    records->addWidget(RecordsE);
    records->addStretch();
    layout->addLayout(records);
    layout->addLayout(OkCancelRow(OkB, CancelB));
    SetClientWidth(261);
    SetClientHeight(221);

    connect(DatasetsLB, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row > 0)
            RecordsE->setValue(0);
    });
    connect(DatasetsLB, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(plat::mrOk); });
}

void TfrxDataBandEditorForm::FormShow()
{
    const QSignalBlocker blocker(DatasetsLB);
    DatasetsLB->clear();
    DatasetsLB->addItem(frxDesignerText("dbNotAssigned"));
    std::vector<std::pair<std::string, plat::TComponent*>> dataSets;
    if (TfrxReport* report = Report()) {
        plat::TStringList names;
        report->ListDataSets(names);
        for (int i = 0; i < names.Count(); ++i)
            dataSets.emplace_back(names.Strings(i), static_cast<plat::TComponent*>(names.Objects(i)));
    }
    std::stable_sort(dataSets.begin(), dataSets.end(),
                     [](const auto& a, const auto& b) { return QString::fromStdString(a.first).compare(
                                                                   QString::fromStdString(b.first), Qt::CaseInsensitive) < 0; });
    int current = 0;
    for (const auto& [name, dataSet] : dataSets) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), DatasetsLB);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(dataSet)));
        if (dataSet && dataSet == band_->DataSet())
            current = DatasetsLB->count() - 1;
    }
    DatasetsLB->setCurrentRow(current);
    RecordsE->setValue(band_->RowCount());
}

void TfrxDataBandEditorForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    TfrxDataSet* dataSet = nullptr;
    if (QListWidgetItem* item = DatasetsLB->currentItem(); item && DatasetsLB->currentRow() > 0)
        dataSet = qobject_cast<TfrxDataSet*>(item->data(Qt::UserRole).value<QObject*>());
    band_->SetDataSet(dataSet);
    band_->SetRowCount(RecordsE->value());
}

} // namespace report
