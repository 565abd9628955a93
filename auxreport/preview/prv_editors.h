#pragma once
// The editor pages of the objects-properties window: a base bound to a preview panel that loads
// its controls from the selected object versions and writes back only what the user changed
// (a control left in its "values differ" state is not written), and the editors of the five
// object kinds (memo, image, rich text, shape, barcode), found by their registered names.
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QFont;
class QComboBox;
class QFormLayout;
class QSpinBox;
class QTabWidget;

namespace auxreport {

class TprExObjRecVersion;
class TprPreviewPanel;
class TvgrColorButton;

class TprPreviewPropsForm : public QWidget {
    Q_OBJECT
public:
    TprPreviewPropsForm(QWidget* parent, TprPreviewPanel* panel);
    TprPreviewPanel* Panel() const { return panel_; }
    // The page control ("PC") holding the editor's tabs.
    QTabWidget* PC() const { return pc_; }

    virtual void LoadFromVersions(const std::vector<TprExObjRecVersion*>& list);
    virtual void ApplyToVersions(const std::vector<TprExObjRecVersion*>& list);
    void LoadFromSelection();
    // Writes the controls into the selection and tells the report's other previews.
    void Apply();
    void Cancel() {}
    void ActivateFirstControl();

    // The font dialog of the editors; true on OK with the chosen font. Replaceable (tests
    // answer it without a dialog).
    static std::function<bool(QFont& font, QWidget* parent)> FontDialogHook;
    static bool RunFontDialog(QFont& font, QWidget* parent);

protected:
    // A new tab with a form layout.
    QFormLayout* AddTab(const QString& caption);
    // Controls bound to a property path of the versions.
    QComboBox* AddList(QFormLayout* tab, const char* name, const QString& caption, const std::string& path,
                       const QStringList& items);
    // A group box of radio buttons (named after the group with their index), the index is the value.
    QButtonGroup* AddRadioGroup(QFormLayout* tab, const char* name, const QString& caption, const std::string& path,
                                const QStringList& items);
    QCheckBox* AddCheck(QFormLayout* tab, const char* name, const QString& caption, const std::string& path);
    TvgrColorButton* AddColor(QFormLayout* tab, const char* name, const QString& caption, const std::string& path);
    QSpinBox* AddSpin(QFormLayout* tab, const char* name, const QString& caption, const std::string& path, int min,
                      int max);
    // The four borders (prefixes "l", "t", "r", "b"): show, style, width and colour of each.
    void AddBorders();

private:
    struct Field {
        QWidget* Control;
        std::string Path;
    };
    TprPreviewPanel* panel_;
    QTabWidget* pc_;
    std::vector<Field> fields_;
};

// The editor registered under a name ("TprPrvMemoEditorForm" ...); nullptr for an unknown one.
std::unique_ptr<TprPreviewPropsForm> prCreatePreviewEditor(const std::string& className, QWidget* parent,
                                                           TprPreviewPanel* panel);

} // namespace auxreport
