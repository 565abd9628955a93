#pragma once
// The object-links tool window: the position and size links of the selected report object, or
// the linked objects and size mode of the selected band, with their modes and a delete button.
#include "auxreport/designer/designer_tool_forms.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace auxreport {
class TprObjs;
}

namespace auxreport {

class TprObjLinksForm : public TprCustomObjLinksForm {
    Q_OBJECT
public:
    explicit TprObjLinksForm(TprCustomDesignerPanel* panel);
    void UpdateInfo() override;

    QTabWidget* Pages() const { return pc_; }
    QListWidget* List(int page) const { return lists_[page]; }
    QComboBox* Mode(int page) const { return modes_[page]; }
    QPushButton* DeleteButton() const { return bDelLink_; }
    // "Delete": the chosen entry of the active page's list loses its link.
    void DeleteLink();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ModeChanged(int page, int index);
    void FillList(int page, const TprObjs& objects);

    QPushButton* bDelLink_;
    QTabWidget* pc_;
    QWidget* pages_[5] = {};
    QListWidget* lists_[5] = {};
    QComboBox* modes_[5] = {};
    bool filling_ = false;
};

} // namespace auxreport
