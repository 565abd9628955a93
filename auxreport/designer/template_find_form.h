#pragma once
// The designer's find-and-replace tool window ("Find in template"): searches every text
// property of the template (report, groups, aggregate values, variables, pages, bands, objects
// and their versions), lists the matches, jumps to them and replaces in all or confirmed ones.
#include <QPointer>
#include <string>
#include <vector>

#include "auxreport/core/text/findreplace.h"
#include "auxreport/designer/designer_tool_forms.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace auxreport {

class TprTemplateFindForm : public TprCustomTemplateFindForm {
    Q_OBJECT
public:
    explicit TprTemplateFindForm(TprCustomDesignerPanel* panel);

    // Drops the results whose owner left the report, then refreshes the grid.
    void UpdateInfo() override;
    // The text to find takes the focus on the parameters page (not the page tabs), so a search
    // can be typed at once.
    void ActivateFirstControl() override;
    // Roots, when given, gets the object each result's search started from (the component or
    // one of an object's versions): the result's property path is relative to it.
    void SearchTemplate(TprTemplateFoundList& list, const std::string& text, bool caseSensitive, bool wholeWords,
                        std::vector<QPointer<QObject>>* roots = nullptr);
    const TprTemplateFoundList& Found() const { return found_; }
    // The object the search of a result started from.
    QObject* FoundRoot(int index) const { return roots_.at(static_cast<size_t>(index)); }
    std::string GetFoundObjectText(int index) const;
    std::string GetFoundObjectGlyph(int index) const;

    void FindClick();
    void ReplaceAllClick();
    void GridClick();
    void GridDblClick();
    // The group, value and variable dialogs a double click opens; replaceable.
    std::function<void(QObject* owner)> OnEditOwner;

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

private:
    void UpdateButtons();
    void AddToHistory(QComboBox* combo);
    void RefreshGrid();
    // Replaces in one result; false with the error's text when the property refused it.
    bool ReplaceFoundItem(int index, std::string& error);
    bool Search();

    QTabWidget* pages_;
    QComboBox* findText_;
    QComboBox* replaceText_;
    QCheckBox *wholeWords_, *caseSensitive_, *prompt_;
    QPushButton *find_, *replaceAll_;
    QTableWidget* grid_;
    TprTemplateFoundList found_;
    std::vector<QPointer<QObject>> roots_;
};

} // namespace auxreport
