#pragma once
// The editor pages of the objects-properties windows of the preview and of the designers: a
// page control whose controls are bound to property paths of the edited object versions. A
// control shows the value all versions share or its "values differ" state, and only controls
// that left that state are written back.
#include <QVariant>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;
class QTextEdit;

namespace plat {
class TFont;
}

namespace auxreport {

class TvgrColorButton;

// The character a text edit holds while the versions' texts differ.
inline constexpr char16_t kprTextValuesDiffer = 12;

// The item texts of the editors' lists, in the order of the values they stand for.
QStringList prShapeStyleItems();
QStringList prPenStyleItems();
QStringList prBrushStyleItems();
QStringList prBarCodeTypeItems();
QStringList prBarCodeCaptionItems();
QStringList prBarCodePositionItems();
QStringList prImageDrawModeItems();
QStringList prVerticalAlignItems();
QStringList prHorizontalAlignItems();

class TprBoundControlsForm : public QWidget {
    Q_OBJECT
public:
    explicit TprBoundControlsForm(QWidget* parent);
    // The page control ("PC") holding the editor's tabs.
    QTabWidget* PC() const { return pc_; }

    // Focuses the first control that takes the focus by Tab.
    void ActivateFirstControl();

    // A sunken sample "name, size" in the font and its colour (empty for no font).
    static void ShowFontSample(QLabel* sample, const plat::TFont* font);

protected:
    // Shows the values the objects share (or the values-differ states) in the bound controls.
    void LoadBound(const std::vector<QObject*>& objects);
    // Writes every bound control the user changed since loading, unless it is still in its
    // values-differ state, into the objects.
    void ApplyBound(const std::vector<QObject*>& objects);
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
    // A text edit: the character 12 while the versions differ, not written while it holds it.
    QLineEdit* AddEdit(QFormLayout* tab, const char* name, const QString& caption, const std::string& path);
    // The four borders (prefixes "l", "t", "r", "b"): show, style, width and colour of each.
    void AddBorders();

    // The pages and rows the object editors of the preview and of the designer share.
    // "Text" with the unwrapped rich-text edit ("RichEdit").
    QFormLayout* AddRichTextTab(QTextEdit*& rich);
    // "Align" with a memo's vertical and horizontal alignment, then the borders.
    void AddAlignTabs();
    // "Delete empty lines" and "Delete empty lines at end".
    std::pair<QCheckBox*, QCheckBox*> AddEmptyLinesChecks(QFormLayout* tab);
    // "Word wrap", "Justify last line" and "Eol is end of paragraph".
    void AddParagraphChecks(QFormLayout* tab);
    // "Common" of a picture: its paint method and background.
    QFormLayout* AddImageCommonTab();
    // "Main" of a shape: its style, then the pen's style, colour and width and the brush's style
    // and colour under the captions given.
    void AddShapeTab(const QString (&captions)[5]);
    // The text of a barcode ("EDText"), its type, and its caption rows of the "Text" tab.
    QLineEdit* AddBarCodeText(QFormLayout* tab);
    void AddBarCodeType(QFormLayout* tab);
    void AddBarCodeCaptionRows(QFormLayout* tab);
    // "View" of a barcode: background, foreground (returned) and rotation.
    TvgrColorButton* AddBarCodeViewTab();

    // Gives the items of a list of pen or brush styles their pictures.
    static void DrawPenStyleItems(QComboBox* list);
    static void DrawBrushStyleItems(QComboBox* list);

private:
    struct Field {
        QWidget* Control;
        std::string Path;
        QVariant Loaded; // what the control showed after loading
    };
    struct BorderGroup {
        QCheckBox* Show;
        QComboBox* Style;
        QSpinBox* Width;
        TvgrColorButton* Color;
        std::string Prefix;
        QVariantList Loaded;
        QVariantList State() const;
    };
    QTabWidget* pc_;
    std::vector<Field> fields_;
    std::vector<BorderGroup> borders_;
};

} // namespace auxreport
