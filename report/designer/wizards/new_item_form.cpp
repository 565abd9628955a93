#include "report/designer/wizards/new_item_form.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/graphics/bitmap.h"
#include "platform/rtl/stringlist.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"
#include "report/core/util/image_list.h"
#include "report/designer/designer.h"
#include "report/designer/wizards/std_wizard.h"

namespace report {

namespace {

// The picture of the wizard image list at that index.
QIcon NewItemIcon(int index)
{
    TfrxImageList& images = frxGetResources().GetWizardImages();
    return index >= 0 && index < images.Count() ? QIcon(QPixmap::fromImage(images.Image(index))) : QIcon();
}

QListWidget* NewItemList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(32, 32));
    list->setGridSize(QSize(120, 72));
    list->setResizeMode(QListView::Adjust);
    list->setMovement(QListView::Static);
    list->setWordWrap(true);
    return list;
}

// The template's text: loads it into the report, or says why not and gives false.
bool LoadTemplateInto(TfrxReport& report, const std::string& path, bool inherit)
{
    const TfrxEngineOptions::TfrxSilentMode silent = report.EngineOptions()->NewSilentMode();
    report.EngineOptions()->SetNewSilentMode(TfrxEngineOptions::simReThrow);
    std::string error;
    try {
        if (inherit)
            report.SetParentReport(QDir(QString::fromStdString(report.GetBaseFolder()))
                                       .relativeFilePath(QString::fromStdString(path))
                                       .toStdString());
        else if (report.OnLoadTemplate)
            report.OnLoadTemplate(report, path);
        else
            report.LoadFromFile(path);
    } catch (const plat::Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = e.what();
    }
    report.EngineOptions()->SetNewSilentMode(silent);
    if (error.empty())
        return true;
    frxShowErrorMessage(frxGetResources().Get("dsCantLoad") + "\r\n" + path + "\r\n" + error);
    return false;
}

} // namespace

TfrxNewItemForm::TfrxNewItemForm(TfrxWizardHost& host) : TfrxEditorForm(&host.HostDesigner()), host_(host)
{
    Setup("frxNewItemForm", 5300);
    KeepPlace("TfrxNewItemForm");
    auto* layout = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    auto* itemsTab = new QWidget;
    itemsTab->setObjectName("ItemsTab");
    auto* itemsLayout = new QVBoxLayout(itemsTab);
    ItemsLV = NewItemList("ItemsLV", itemsTab);
    itemsLayout->addWidget(ItemsLV);
    auto* templatesTab = new QWidget;
    templatesTab->setObjectName("TemplatesTab");
    auto* templatesLayout = new QVBoxLayout(templatesTab);
    TemplatesLV = NewItemList("TemplatesLV", templatesTab);
    InheritCB = new QCheckBox(frxDesignerText(5303), templatesTab);
    InheritCB->setObjectName("InheritCB");
    templatesLayout->addWidget(TemplatesLV);
    templatesLayout->addWidget(InheritCB);
    Pages->addTab(itemsTab, frxDesignerText(5301));
    Pages->addTab(templatesTab, frxDesignerText(5302));
    layout->addWidget(Pages);
    layout->addLayout(OkCancelRow(OkB, CancelB));
    for (QListWidget* list : {ItemsLV, TemplatesLV})
        connect(list, &QListWidget::itemDoubleClicked, this, [this] { SetModalResult(plat::mrOk); });
    SetClientWidth(440);
    SetClientHeight(340);
}

void TfrxNewItemForm::FormShow()
{
    ListWizards();
    ListTemplates();
    if (ItemsLV->count() > 0)
        ItemsLV->setCurrentRow(0);
}

void TfrxNewItemForm::ListWizards()
{
    ItemsLV->clear();
    TfrxWizardCollection& registry = frxGetWizardRegistry();
    TfrxImageList& images = frxGetResources().GetWizardImages();
    for (int i = 0; i < registry.Count(); ++i) {
        const TfrxWizardItem& entry = registry.GetItem(i);
        if (entry.ButtonBmp && entry.ButtonImageIndex == -1) {
            images.AddMasked(entry.ButtonBmp->Image(), plat::clFuchsia);
            registry.SetButtonImageIndex(i, images.Count() - 1);
        }
        const std::unique_ptr<TfrxCustomWizard> wizard = entry.ClassRef.Create(nullptr);
        const std::string caption = wizard ? wizard->GetDescription() : entry.ClassRef.Name;
        auto* item = new QListWidgetItem(NewItemIcon(entry.ButtonImageIndex), QString::fromStdString(caption), ItemsLV);
        item->setData(Qt::UserRole, i);
    }
}

void TfrxNewItemForm::ListTemplates()
{
    TemplatesLV->clear();
    plat::TStringList list;
    host_.GetTemplateList(list);
    list.Sort();
    templates_.clear();
    for (int i = 0; i < list.Count(); ++i) {
        templates_.push_back(list.Strings(i));
        const QString name = QFileInfo(QString::fromStdString(list.Strings(i))).fileName();
        auto* item = new QListWidgetItem(NewItemIcon(5), name, TemplatesLV);
        item->setData(Qt::UserRole, i);
    }
}

void TfrxNewItemForm::FormHide(int modalResult)
{
    if (modalResult != plat::mrOk)
        return;
    const bool itemsPage = Pages->currentIndex() == 0;
    QListWidgetItem* item = (itemsPage ? ItemsLV : TemplatesLV)->currentItem();
    if (!item || !item->isSelected())
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (itemsPage)
        RunWizard(index);
    else
        OpenTemplate(templates_.at(static_cast<size_t>(index)));
}

void TfrxNewItemForm::RunWizard(int registryIndex)
{
    const TfrxWizardItem& entry = frxGetWizardRegistry().GetItem(registryIndex);
    const std::unique_ptr<TfrxCustomWizard> wizard = entry.ClassRef.Create(nullptr);
    if (!wizard)
        return;
    wizard->SetDesigner(&host_.HostDesigner());
    if (wizard->Execute())
        wizard->Designer()->SetModified(true);
}

void TfrxNewItemForm::OpenTemplate(const std::string& path)
{
    const bool inherit = InheritCB->isChecked();
    host_.ReplaceReport([this, &path, inherit] {
        TfrxCustomDesigner& designer = host_.HostDesigner();
        TfrxReport& report = *designer.Report();
        designer.ResetSelection();
        report.Clear();
        const bool loaded = LoadTemplateInto(report, path, inherit);
        report.SetFileName({});
        if (loaded)
            designer.ReloadReport();
        return loaded;
    });
}

void frxShowNewItemForm(TfrxWizardHost& host)
{
    if (!frxDesignerAllows(TfrxDesigner::drDontCreateReport))
        return;
    TfrxNewItemForm form(host);
    form.Execute();
}

} // namespace report
