#include "auxreport/designer/links_form.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "auxreport/core/generation/band.h"
#include "auxreport/core/generation/report_obj.h"
#include "auxreport/core/util/messages.h"
#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/preview/preview_icons.h"

namespace auxreport {

namespace {

struct LinkPage {
    const char* Caption;
    const char* ListName;
    const char* ModeName;
    std::vector<const char*> Modes;
};

const LinkPage kLinkPages[5] = {
    {"Left", "LBLeft", "CBLeftMode", {"X coord depends from max right", "X coord depends from min right"}},
    {"Top", "LBTop", "CBTopMode", {"Y coord depends from max bottom", "Y coord depends from min bottom"}},
    {"Width",
     "LBWidth",
     "CBWidthMode",
     {"Width depends from max right", "Width depends from min right", "Width as width of the widest object",
      "Width as width of the narrowest object", "Summary change of width of the linked objects"}},
    {"Height",
     "LBHeight",
     "CBHeightMode",
     {"Height depends from max bottom", "Height depends from min bottom", "Height as height of the highest object",
      "Height as height of the lowest object", "Summary change of height of the linked objects"}},
    {"Size",
     "LBResize",
     "CBResizeMode",
     {"No change", "Size depends from max bottom in objects", "Size depends from max bottom in objects list",
      "Size depends from min bottom in objects list"}}};
constexpr int kSizePage = 4;

} // namespace

TprObjLinksForm::TprObjLinksForm(TprCustomDesignerPanel* panel) : TprCustomObjLinksForm(panel)
{
    setObjectName("TprObjLinksForm");
    resize(300, 240);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    bDelLink_ = new QPushButton("Delete", this);
    bDelLink_->setObjectName("bDelLink");
    bDelLink_->setToolTip("Delete link");
    bDelLink_->setIcon(prPreviewButtonIcon("aDelete"));
    connect(bDelLink_, &QPushButton::clicked, this, [this] { DeleteLink(); });
    layout->addWidget(bDelLink_, 0, Qt::AlignLeft);
    pc_ = new QTabWidget(this);
    pc_->setObjectName("PC");
    layout->addWidget(pc_, 1);
    for (int i = 0; i < 5; ++i) {
        const LinkPage& page = kLinkPages[i];
        pages_[i] = new QWidget(pc_);
        pages_[i]->setObjectName(QString("TS") + page.Caption);
        auto* box = new QVBoxLayout(pages_[i]);
        lists_[i] = new QListWidget(pages_[i]);
        lists_[i]->setObjectName(page.ListName);
        box->addWidget(lists_[i], 1);
        box->addWidget(new QLabel("Mode:", pages_[i]));
        modes_[i] = new QComboBox(pages_[i]);
        modes_[i]->setObjectName(page.ModeName);
        for (const char* mode : page.Modes)
            modes_[i]->addItem(mode);
        box->addWidget(modes_[i]);
        connect(modes_[i], &QComboBox::currentIndexChanged, this, [this, i](int index) { ModeChanged(i, index); });
    }
    UpdateInfo();
}

void TprObjLinksForm::FillList(int page, const TprObjs& objects)
{
    QListWidget* list = lists_[page];
    list->clear();
    for (TprObj* obj : objects) {
        std::string text;
        obj->GetDesc(text);
        auto* item = new QListWidgetItem(QString::fromStdString(text), list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<QObject*>(obj)));
    }
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void TprObjLinksForm::UpdateInfo()
{
    TprCustomDesignerPanel* panel = DesignerPanel();
    const bool one = panel && panel->GetSelectedCount() == 1;
    TprDesignComponent* c = one ? panel->GetSelectedObject(0) : nullptr;
    auto* obj = qobject_cast<TprObj*>(c);
    auto* band = qobject_cast<TprBand*>(c);
    if (!one) {
        SetCaption("Object not selected");
        pc_->hide();
        bDelLink_->setEnabled(false);
        return;
    }
    if (!obj && !band)
        return;
    filling_ = true;
    pc_->clear();
    if (obj) {
        std::string text;
        obj->GetDesc(text);
        SetCaption(text);
        const int kinds[4] = {TprObj::ltLeft, TprObj::ltTop, TprObj::ltWidth, TprObj::ltHeight};
        for (int i = 0; i < 4; ++i) {
            pc_->addTab(pages_[i], kLinkPages[i].Caption);
            FillList(i, obj->LinkList(kinds[i]));
        }
        modes_[0]->setCurrentIndex(obj->LeftMode);
        modes_[1]->setCurrentIndex(obj->TopMode);
        modes_[2]->setCurrentIndex(obj->WidthMode);
        modes_[3]->setCurrentIndex(obj->HeightMode);
        pages_[kSizePage]->hide();
        pc_->setCurrentWidget(pages_[0]);
    } else {
        SetCaption(band->GetCaption());
        pc_->addTab(pages_[kSizePage], kLinkPages[kSizePage].Caption);
        FillList(kSizePage, band->ResizeObjs);
        modes_[kSizePage]->setCurrentIndex(band->ResizeMode);
        for (int i = 0; i < 4; ++i)
            pages_[i]->hide();
        pc_->setCurrentWidget(pages_[kSizePage]);
    }
    pc_->show();
    bDelLink_->setEnabled(true);
    filling_ = false;
}

void TprObjLinksForm::ModeChanged(int page, int index)
{
    TprCustomDesignerPanel* panel = DesignerPanel();
    if (filling_ || index < 0 || !panel || panel->GetSelectedCount() != 1)
        return;
    TprDesignComponent* c = panel->GetSelectedObject(0);
    if (auto* obj = qobject_cast<TprObj*>(c); obj && page < kSizePage) {
        switch (page) {
        case 0: obj->LeftMode = static_cast<TprObj::TprHLinkMode>(index); break;
        case 1: obj->TopMode = static_cast<TprObj::TprVLinkMode>(index); break;
        case 2: obj->WidthMode = static_cast<TprObj::TprHResizeMode>(index); break;
        default: obj->HeightMode = static_cast<TprObj::TprVResizeMode>(index); break;
        }
    } else if (auto* band = qobject_cast<TprBand*>(c); band && page == kSizePage) {
        band->ResizeMode = static_cast<TprBand::TprBandResizeMode>(index);
    } else {
        return;
    }
    panel->NotifyTemplateChanged(true);
}

void TprObjLinksForm::DeleteLink()
{
    TprCustomDesignerPanel* panel = DesignerPanel();
    if (!panel || panel->GetSelectedCount() == 0)
        return;
    QWidget* page = pc_->currentWidget();
    const int index = static_cast<int>(std::find(std::begin(pages_), std::end(pages_), page) - std::begin(pages_));
    QListWidgetItem* item = index < 5 ? lists_[index]->currentItem() : nullptr;
    if (!item) {
        prShowError("No link selected");
        return;
    }
    auto* linked = qobject_cast<TprObj*>(item->data(Qt::UserRole).value<QObject*>());
    TprDesignComponent* c = panel->GetSelectedObject(0);
    if (auto* obj = qobject_cast<TprObj*>(c))
        panel->RemoveObjectLink(obj, index, linked);
    else if (auto* band = qobject_cast<TprBand*>(c))
        panel->RemoveBandLink(band, linked);
    UpdateInfo();
}

void TprObjLinksForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    TprCustomObjLinksForm::keyPressEvent(event);
}

} // namespace auxreport
