#pragma once
// What the groups, aggregate-values and variables windows share: a flat tool bar over a grid
// with one row per item (at least one data row), the add, edit, delete, cut, copy and paste
// actions with their shortcuts, the items on the clipboard under the window's private format
// (fields ended by a carriage return, UTF-8), and the grid's column widths in the settings.
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"

class QAction;
class QTableWidget;
class QToolBar;

namespace auxreport {

class TprCustomReport;

// The MIME type of a numbered clipboard format of the generator.
QString prClipboardFormatName(int format);
// The fields of a format on the clipboard (each ended by a carriage return); false when the
// clipboard does not hold the format.
bool prGetClipboardFields(int format, std::vector<std::string>& fields);
void prSetClipboardFields(int format, const std::vector<std::string>& fields);
// The fields of a clipboard text.
std::vector<std::string> prSplitClipboardFields(const std::string& text);
std::string prJoinClipboardFields(const std::vector<std::string>& fields);

class TprListEditorForm : public TprForm {
    Q_OBJECT
public:
    TprListEditorForm(int clipboardFormat, const QStringList& columns, const QStringList& actionCaptions);

    QTableWidget* Grid() const { return grid_; }
    QAction* Action(const char* name) const;
    // The item index of the current row, -1 when it holds none.
    int CurrentItem() const;
    void SetCurrentItem(int index);

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

protected:
    TprCustomReport* report_ = nullptr;
    // Refills the grid from the report (the current row kept where it can be).
    void RefreshGrid();
    // The report's template is changed.
    void MarkChanged();
    void UpdateActions();

    virtual int ItemCount() const = 0;
    virtual QStringList ItemCells(int index) const = 0;
    virtual void AddItem() = 0;
    virtual void EditItem(int index) = 0;
    // Asks, then deletes; Cut deletes without asking.
    virtual const char* DeleteQuestion() const = 0;
    virtual void DeleteItem(int index) = 0;
    virtual std::vector<std::string> ItemFields(int index) const = 0;
    virtual void PasteItem(const std::vector<std::string>& fields) = 0;

private:
    void Delete();
    void Copy();
    void Cut();
    void Paste();

    int format_;
    QToolBar* toolBar_;
    QTableWidget* grid_;
};

} // namespace auxreport
