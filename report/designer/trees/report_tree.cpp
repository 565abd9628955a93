#include "report/designer/trees/report_tree.h"

#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>

#include "report/core/model/bands/band.h"
#include "report/core/model/dialogs/dialog_component.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/resources/frx_res.h"
#include "report/designer/designer.h"
#include "report/designer/trees/tree_nodes.h"

namespace report {

namespace {

// Images of the nodes in the report-object images.
enum : int { imgReport = 34, imgReportPage = 35, imgDialogPage = 36, imgDataPage = 37, imgBand = 40 };

} // namespace

TfrxReportTreeForm::TfrxReportTreeForm(TfrxCustomDesigner* designer)
    : plat::TForm(designer), designer_(designer), report_(designer->Report())
{
    setObjectName("frxReportTreeForm");
    SetBorderStyle(plat::bsSizeToolWin);
    SetFormStyle(plat::fsStayOnTop);
    setFont(QFont("Tahoma", 8));
    SetCaption(frxGetResText(2200));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Tree = new QTreeWidget(this);
    Tree->setObjectName("Tree");
    Tree->setHeaderHidden(true);
    Tree->setRootIsDecorated(false);
    Tree->setIndentation(19);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setFrameShape(QFrame::Box);
    Tree->setLineWidth(1);
    // The selection stays shown when the tree has not the focus.
    QPalette palette = Tree->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    Tree->setPalette(palette);
    layout->addWidget(Tree);
    Tree->installEventFilter(this);
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this] { TreeChange(); });
    resize(200, 300);
}

void TfrxReportTreeForm::showEvent(QShowEvent* event)
{
    plat::TForm::showEvent(event);
    UpdateItems();
}

void TfrxReportTreeForm::UpdateItems()
{
    std::vector<Entry> entries;
    if (report_)
        CollectEntries(report_, -1, entries);
    // The designer asks at every change; a tree that already shows these nodes is only opened
    // out again, so the user's node stays current.
    if (entries != entries_) {
        selectionLock_ = true;
        Tree->setUpdatesEnabled(false);
        Tree->clear();
        objects_.clear();
        nodes_.clear();
        entries_ = std::move(entries);
        BuildNodes();
        // Nodes with an image are rows of one height (a line of text beside an image of the
        // list's size): taken as the first's, they need not be asked of each of thousands of
        // nodes whenever the current node or the layout changes. A node without one is lower.
        Tree->setUniformRowHeights(
            std::all_of(nodes_.begin(), nodes_.end(), [](QTreeWidgetItem* node) { return !node->icon(0).isNull(); }));
        Tree->setUpdatesEnabled(true);
        selectionLock_ = false;
    }
    ExpandAndShowSelection();
}

TfrxReportTreeForm::TView TfrxReportTreeForm::View() const
{
    TView view;
    for (size_t i = 0; i < nodes_.size() && i < entries_.size(); ++i)
        if (nodes_[i]->childCount() > 0 && !nodes_[i]->isExpanded())
            view.Closed.push_back(entries_[i].Text);
    view.Scrolled = Tree->verticalScrollBar()->value();
    return view;
}

void TfrxReportTreeForm::RestoreView(const TView& view)
{
    const std::set<std::string> closed(view.Closed.begin(), view.Closed.end());
    selectionLock_ = true;
    for (size_t i = 0; i < nodes_.size() && i < entries_.size(); ++i)
        if (nodes_[i]->childCount() > 0 && closed.count(entries_[i].Text))
            nodes_[i]->setExpanded(false);
    selectionLock_ = false;
    Tree->verticalScrollBar()->setValue(view.Scrolled);
}

void TfrxReportTreeForm::ObjectsMoved()
{
    ExpandAndShowSelection();
}

void TfrxReportTreeForm::ExpandAndShowSelection()
{
    const bool collapsed = std::any_of(nodes_.begin(), nodes_.end(),
                                       [](QTreeWidgetItem* node) { return node->childCount() > 0 && !node->isExpanded(); });
    if (collapsed) {
        selectionLock_ = true;
        Tree->expandAll();
        selectionLock_ = false;
    }
    ShowSelection();
}

void TfrxReportTreeForm::CollectEntries(TfrxComponent* object, int parent, std::vector<Entry>& entries) const
{
    const bool dataPage = qobject_cast<TfrxDataPage*>(object) != nullptr;
    if (dataPage && !frxDesignerAllows(TfrxDesigner::drDontEditInternalDatasets))
        return;
    const int index = static_cast<int>(entries.size());
    entries.push_back({object, parent, object == report_ ? std::string("Report") : object->Name(), ImageIndexOf(object)});
    for (TfrxComponent* child : object->Objects())
        if (!dataPage || qobject_cast<TfrxDialogComponent*>(child))
            CollectEntries(child, index, entries);
}

void TfrxReportTreeForm::BuildNodes()
{
    // The nodes are made apart from the tree and handed to it at once: the tree then lays out
    // its rows once, not at every node of a page of thousands of objects.
    const TfrxImageList& images = frxGetResources().GetObjectImages();
    for (const Entry& entry : entries_) {
        QTreeWidgetItem* parent = entry.Parent < 0 ? nullptr : nodes_[static_cast<size_t>(entry.Parent)];
        QTreeWidgetItem* node = frxAddNode(nullptr, parent, entry.Text, images, entry.Image);
        frxSetNodeData(node, entry.Object);
        objects_.push_back(entry.Object);
        nodes_.push_back(node);
    }
    if (!nodes_.empty())
        Tree->addTopLevelItem(nodes_.front());
}

int TfrxReportTreeForm::ImageIndexOf(const TfrxComponent* object) const
{
    if (object == report_)
        return imgReport;
    if (qobject_cast<const TfrxDataPage*>(object))
        return imgDataPage;
    if (qobject_cast<const TfrxDialogPage*>(object))
        return imgDialogPage;
    if (qobject_cast<const TfrxReportPage*>(object))
        return imgReportPage;
    if (qobject_cast<const TfrxBand*>(object))
        return imgBand;
    const TfrxObjectCollection& registry = frxGetObjectRegistry();
    for (int i = 0; i < registry.Count(); ++i)
        if (registry.GetItem(i).ClassRef.Meta == object->metaObject())
            return registry.GetItem(i).ButtonImageIndex;
    return -1;
}

void TfrxReportTreeForm::ShowSelection()
{
    if (designer_->SelectedObjects().empty())
        return;
    const auto at = std::find(objects_.begin(), objects_.end(), designer_->SelectedObjects().front());
    if (at == objects_.end())
        return;
    QTreeWidgetItem* node = nodes_[static_cast<size_t>(at - objects_.begin())];
    selectionLock_ = true;
    Tree->setCurrentItem(node);
    Tree->scrollToItem(node, QAbstractItemView::PositionAtTop);
    selectionLock_ = false;
}

void TfrxReportTreeForm::SetTreeColor(plat::TColor color)
{
    QPalette palette = Tree->palette();
    palette.setColor(QPalette::Base, plat::ToQColor(color));
    Tree->setPalette(palette);
    UpdateItems();
}

void TfrxReportTreeForm::TreeChange()
{
    if (selectionLock_)
        return;
    auto* object = static_cast<TfrxComponent*>(frxNodeData(Tree->currentItem()));
    if (!object)
        return;
    designer_->SelectedObjects() = {object};
    if (OnSelectionChanged)
        OnSelectionChanged(this);
}

bool TfrxReportTreeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && OnWorkspaceKeyDown) {
            OnWorkspaceKeyDown(*key);
            return true;
        }
    }
    return plat::TForm::eventFilter(watched, event);
}

} // namespace report
