#pragma once
// TDesignerWorkspace: the workspace the designer window creates. On top of the base workspace it
// has the designer's tools (hand, zoom, text, format painter), the guide lines of a report page
// (drawn, snapped to, dragged, dropped from the rulers) with the virtual guides drawn while an
// edge lines up with another object's, the page's column lines and the paste drag.
#include <QListWidget>
#include <unordered_set>
#include <vector>

#include "report/designer/workspace/move_run.h"
#include "report/designer/workspace/ruler.h"
#include "report/designer/workspace/workspace.h"

namespace report {

class TfrxMemoView;
class TfrxPublishedStrings;
}

class QScrollArea;

namespace report {

struct TfrxGuideItem {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

// The lines drawn while an edge of a dragged object lines up with an edge of another.
class TfrxVirtualGuides {
public:
    void Add(double x1, double y1, double x2, double y2) { items_.push_back({x1, y1, x2, y2}); }
    int Count() const { return static_cast<int>(items_.size()); }
    const TfrxGuideItem& Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    void Clear() { items_.clear(); }

private:
    std::vector<TfrxGuideItem> items_;
};

class TDesignerWorkspace : public TfrxDesignerWorkspace, public TfrxDragTarget {
    Q_OBJECT

public:
    enum TfrxDesignTool { dtSelect, dtHand, dtZoom, dtText, dtFormat };

    TDesignerWorkspace(TfrxWorkspaceHost& host, QWidget* parent);

    bool ShowGuides() const { return showGuides_; }
    void SetShowGuides(bool on);
    int Tool() const { return tool_; }
    void SetTool(int tool);
    // After a paste: the pasted objects (the selection) follow the mouse until the next click.
    void StartPasteDrag();
    bool PasteDrag() const { return pasteDrag_; }
    // While a change is told (NotifyModified): when it placed the objects of the paste the last
    // StartPasteDrag began, every other object standing where it stood then and no change of the
    // workspace untold then, those objects with their descendants; false for any other change.
    // The paste is forgotten once asked about.
    bool AddedByTheChange(std::vector<TfrxComponent*>& added);
    // The guides of the page shown (none on other pages).
    TfrxPublishedStrings* HGuides() const;
    TfrxPublishedStrings* VGuides() const;
    TfrxVirtualGuides& VirtualGuides() { return virtualGuides_; }
    // A guide line's value; false for a line that is no number (it is skipped and kept).
    static bool GuideValue(const std::string& line, double& value);

    // A guide dragged off a ruler (the left ruler gives vertical guides): over the workspace at
    // a client point, and dropped there. A ruler's drag comes here through the drag target.
    void RulerDragOver(bool leftRuler, int x, int y);
    void RulerDrop(bool leftRuler, int x, int y);
    // Takes a ruler's drag on a report page while the guides are shown.
    bool DragOver(QObject* source, QPoint at) override;
    void DragLeave(QObject* source) override;
    void DragDrop(QObject* source, QPoint at) override;
    // An entry of the data tree dragged over the workspace (false when not accepted) and
    // dropped: text objects bound to the field, or showing the variable, named after it.
    bool DataTreeDragOver(const TfrxDataTreeSource& tree, int x, int y);
    void DataTreeDrop(const TfrxDataTreeSource& tree, int x, int y);
    // The name a dropped text gets: its letters and "_" (digits after the first), "Memo" when
    // fewer than two thirds of the text are kept.
    static std::string NameOfDroppedText(const std::string& text);

    // The text object in a data band whose drop-down field list the mouse offers; none when none.
    TfrxMemoView* FieldListTarget() const { return fieldListTarget_; }
    // The list of the open drop-down field list (in its popup window); none when closed.
    QListWidget* FieldList() const { return fieldList_; }

    void DeleteSelection() override;
    void BeginInsertion(const QMetaObject* componentClass, double width, double height, uint16_t flags) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DoubleClick() override;
    void KeyDown(QKeyEvent& event) override;

protected:
    void ForgetObjects() override;
    // The system's drag and drop brings the data tree's entries.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void AdjustDrag(double& dx, double& dy, bool& cancel) override;
    // The page's column lines and the guides, under the objects.
    void DrawUnderObjects(plat::TCanvas& canvas) override;
    // The handles, the drop-down button of the field list, a guide dropped from a ruler and the
    // virtual guides, over the objects.
    void DrawOverObjects(plat::TCanvas& canvas) override;

private:
    // The guides of one direction as numbers, lines that are no number left out.
    std::vector<double> GuideValues(bool vertical) const;
    void ZoomUp(Qt::MouseButton button, int x, int y);
    void TextUp(int x, int y);
    void FormatUp(int x, int y);
    void GuideUp();
    // The step that brings the edge onto the first guide within 6 units; false when none.
    static bool SnapToGuide(double edge, const std::vector<double>& guides, double& step);
    // Virtual guides from the dragged edges (after the step) to the matching edges of the
    // objects taken at the start of the drag, object by object of the snapshot.
    void AddVirtualGuides(const std::vector<TfrxFloatRect>& dragged);
    // The candidates' edges, sorted, for the selection as it stands.
    void IndexGuideEdges();
    QScrollArea* ScrollBox() const;
    // The drop-down button of the field-list target, in client pixels.
    QRect FieldButtonRect() const;
    void FindFieldListTarget(double x, double y);
    void OpenFieldList();
    void FieldChosen(const QString& field);
    // The designer's data tree when the drag carries its entry, the one it has selected.
    const TfrxDataTreeSource* DataTreeOfDrag(const QDropEvent& event) const;
    // A new text object of the page's kind at the insertion frame, added to the lists.
    TfrxCustomMemoView* DropMemo(const std::string& name);

    int guideIndex_ = -1;
    bool guideVertical_ = false;
    bool showGuides_ = false;
    int tool_ = dtSelect;
    TfrxVirtualGuides virtualGuides_;
    TfrxObjectList snapshot_;
    // The paste being placed: its objects, and the places of the others as it began.
    std::unordered_set<TfrxComponent*> pasted_;
    std::vector<TfrxObjectPlace> beforePaste_;
    // The edges of the snapshot's objects that the dragged edges may line up with: every object
    // but the page, bands and the selected ones. Those under a selected object move with the drag
    // and are looked at step by step; the others' edges are sorted once per drag (made again when
    // the selection changes, and at each step of an insertion frame, whose snapshot stays while
    // anything may change).
    struct TGuideEdge {
        double V = 0;     // the edge's coordinate
        size_t Order = 0; // the object's place in the snapshot
        int Side = 0;     // 0 the left or top edge, 1 the right or bottom edge
        double X = 0, Y = 0; // where a virtual guide to the edge ends
    };
    struct TGuideEdges {
        std::vector<TGuideEdge> Vertical, Horizontal;
        std::vector<std::pair<size_t, TfrxComponent*>> Moving;
        TfrxObjectList Selection;
        bool Valid = false;
    };
    TGuideEdges guideEdges_;
    QPoint handLast_;
    // A guide being dropped from a ruler: its position in client pixels (-1 none).
    int rulerLine_ = -1;
    bool rulerLineVertical_ = false;
    TfrxMemoView* fieldListTarget_ = nullptr;
    QPointer<QListWidget> fieldList_;
};

} // namespace report
