#pragma once
// TfrxReportTreeForm: the designer's tool window that shows the report's objects as a tree
// (report, pages, bands, objects), follows the designer's selection, selects the object of a
// clicked node and deletes the selection on Delete.
#include <QKeyEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/colors.h"
#include "platform/gui/form.h"
#include "report/core/model/component.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class TfrxCustomDesigner;
class TfrxReport;

class TfrxReportTreeForm : public plat::TForm {
    Q_OBJECT

public:
    // The designer window owns the tree window.
    explicit TfrxReportTreeForm(TfrxCustomDesigner* designer);

    // Builds the tree again from the report and shows the designer's selection.
    void UpdateItems();
    // After a change that only moved objects (each stays in its parent, named as it was): the
    // tree shows what UpdateItems shows, its nodes kept without collecting them again.
    void ObjectsMoved();
    // Selects the node of the designer's first selected object (without a selection notice).
    void ShowSelection();
    void SetTreeColor(plat::TColor color);
    // How the user left the tree: the nodes closed (by their texts: the report's names are its
    // own) and where it stands scrolled.
    struct TView {
        std::vector<std::string> Closed;
        int Scrolled = 0;
    };
    TView View() const;
    // Once the tree was built again from the report read afresh: the nodes of those texts closed
    // again and the tree scrolled back.
    void RestoreView(const TView& view);

    // After the user selected a node (the designer's NotifySelectionChanged).
    std::function<void(QObject* sender)> OnSelectionChanged;
    // Keys the tree hands to the designer's workspace (Delete, which deletes the selection).
    std::function<void(QKeyEvent& event)> OnWorkspaceKeyDown;

    QTreeWidget* Tree = nullptr;
    // The objects shown and their nodes, in the order they were added.
    const std::vector<TfrxComponent*>& Objects() const { return objects_; }
    const std::vector<QTreeWidgetItem*>& Nodes() const { return nodes_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A node to show: its object, the index of its parent's entry (-1 for the top), text, image.
    struct Entry {
        TfrxComponent* Object;
        int Parent;
        std::string Text;
        int Image;
        bool operator==(const Entry&) const = default;
    };
    void CollectEntries(TfrxComponent* object, int parent, std::vector<Entry>& entries) const;
    void BuildNodes();
    int ImageIndexOf(const TfrxComponent* object) const;
    void TreeChange();
    // Opens every node out and shows the designer's selection.
    void ExpandAndShowSelection();

    TfrxCustomDesigner* designer_;
    TfrxReport* report_;
    std::vector<TfrxComponent*> objects_;
    std::vector<QTreeWidgetItem*> nodes_;
    // What the nodes show, as last built.
    std::vector<Entry> entries_;
    bool selectionLock_ = false;
};

} // namespace report
