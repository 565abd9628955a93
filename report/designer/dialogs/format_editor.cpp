#include "report/designer/dialogs/format_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "report/core/model/views/highlight.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

const char* const kCategoryKeys[] = {"fkText", "fkNumber", "fkDateTime", "fkBoolean"};

} // namespace

TfrxFormatEditorForm::TfrxFormatEditorForm(TfrxCustomDesigner* designer)
    : TfrxEditorForm(designer), format_(std::make_unique<TfrxFormat>())
{
    Setup("frxFormatEditorForm", 4500);

    auto* layout = new QGridLayout(this);
    CategoryGB = new QGroupBox(frxDesignerText(4501), this);
    CategoryGB->setObjectName("CategoryGB");
    CategoryLB = new QListWidget(CategoryGB);
    CategoryLB->setObjectName("CategoryLB");
    (new QVBoxLayout(CategoryGB))->addWidget(CategoryLB);
    FormatGB = new QGroupBox(frxDesignerText(4502), this);
    FormatGB->setObjectName("FormatGB");
    FormatLB = new QListWidget(FormatGB);
    FormatLB->setObjectName("FormatLB");
    (new QVBoxLayout(FormatGB))->addWidget(FormatLB);
    FormatStrGB = new QGroupBox(this);
    FormatStrGB->setObjectName("FormatStrGB");
    auto* strGrid = new QGridLayout(FormatStrGB);
    FormatL = new QLabel(frxDesignerText(4503), FormatStrGB);
    FormatE = new QLineEdit(FormatStrGB);
    FormatE->setObjectName("FormatE");
    SeparatorL = new QLabel(frxDesignerText(4504), FormatStrGB);
    SeparatorL->setObjectName("SeparatorL");
    SeparatorE = new QLineEdit(FormatStrGB);
    SeparatorE->setObjectName("SeparatorE");
    strGrid->addWidget(FormatL, 0, 0);
    strGrid->addWidget(FormatE, 0, 1);
    strGrid->addWidget(SeparatorL, 1, 0);
    strGrid->addWidget(SeparatorE, 1, 1);
    layout->addWidget(CategoryGB, 0, 0);
    layout->addWidget(FormatGB, 0, 1);
    layout->addWidget(FormatStrGB, 1, 0, 1, 2);

    layout->addLayout(OkCancelRow(OkB, CancelB), 2, 0, 1, 2);
    SetClientWidth(std::max(316, sizeHint().width()));
    SetClientHeight(std::max(264, sizeHint().height()));

    connect(CategoryLB, &QListWidget::currentRowChanged, this, [this] { CategoryChanged(); });
    connect(FormatLB, &QListWidget::currentRowChanged, this, [this] { FormatChosen(); });
}

TfrxFormatEditorForm::~TfrxFormatEditorForm() = default;

void TfrxFormatEditorForm::EmbedInto(QWidget* page)
{
    auto* layout = new QGridLayout(page);
    for (QGroupBox* group : {CategoryGB, FormatGB, FormatStrGB})
        group->setParent(page);
    layout->addWidget(CategoryGB, 0, 0);
    layout->addWidget(FormatGB, 0, 1);
    layout->addWidget(FormatStrGB, 1, 0, 1, 2);
    ShowStep();
}

void TfrxFormatEditorForm::FormShow()
{
    {
        const QSignalBlocker blocker(CategoryLB);
        CategoryLB->clear();
        for (const char* key : kCategoryKeys)
            CategoryLB->addItem(frxDesignerText(key));
        CategoryLB->setCurrentRow(static_cast<int>(format_->Kind()));
    }
    CategoryChanged();
    const QString formatStr = QString::fromStdString(format_->FormatStr);
    {
        const QSignalBlocker blocker(FormatLB);
        for (int i = 0; i < FormatLB->count(); ++i)
            if (FormatLB->item(i)->data(Qt::UserRole).toString() == formatStr)
                FormatLB->setCurrentRow(i);
    }
    FormatE->setText(formatStr);
    SeparatorE->setText(QString::fromStdString(format_->DecimalSeparator));
}

void TfrxFormatEditorForm::CategoryChanged()
{
    const int category = CategoryLB->currentRow();
    const QSignalBlocker blocker(FormatLB);
    FormatLB->clear();
    SeparatorE->setEnabled(category == 1);
    SeparatorL->setEnabled(category == 1);
    if (category < 1 || category > 3)
        return;
    for (int i = 1; i <= 10; ++i) {
        const std::string key = std::string(kCategoryKeys[category]) + std::to_string(i);
        const QString entry = QString::fromStdString(frxGetResources().Get(key));
        if (entry.contains("fk"))
            continue;
        const int semicolon = entry.indexOf(';');
        auto* item = new QListWidgetItem(entry.left(semicolon), FormatLB);
        item->setData(Qt::UserRole, semicolon < 0 ? QString() : entry.mid(semicolon + 1).left(255));
        item->setSizeHint(QSize(0, 17 * logicalDpiY() / 120));
    }
}

void TfrxFormatEditorForm::FormatChosen()
{
    if (QListWidgetItem* item = FormatLB->currentItem())
        FormatE->setText(item->data(Qt::UserRole).toString());
}

void TfrxFormatEditorForm::FormHide(int)
{
    format_->SetKind(static_cast<TfrxFormatKind>(std::max(0, CategoryLB->currentRow())));
    format_->FormatStr = FormatE->text().toStdString();
    const QString separator = SeparatorE->text();
    format_->DecimalSeparator = separator.isEmpty() ? std::string() : QString(separator.at(0)).toStdString();
}

} // namespace report
