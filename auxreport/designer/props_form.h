#pragma once
// The property editor forms of the designers: a borderless page embedded in the
// objects-properties window that edits the selected bands or objects of one class. The object
// forms edit one version of one object (chosen in their versions strip) or the default versions
// of several objects.
#include <functional>
#include <string>
#include <vector>

#include "auxreport/preview/bound_controls.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;

namespace auxreport {

class TprCustomDesignerPanel;
class TprObj;
class TprObjRecVersion;

// Names a button and gives it its hint and the picture of a bitmap resource, or the caption when
// the resource is missing; returns the button.
template <class Button>
Button* prGlyphButton(Button* button, const char* name, const char* glyph, const QString& caption, const char* hint);
void prSetButtonGlyph(QAbstractButton* button, const char* name, const char* glyph, const QString& caption,
                      const char* hint);
template <class Button>
Button* prGlyphButton(Button* button, const char* name, const char* glyph, const QString& caption, const char* hint)
{
    prSetButtonGlyph(button, name, glyph, caption, hint);
    return button;
}

// Runs the expression builder for the panel's report on an expression (with a display format
// when allowed); true on OK with the built expression.
bool prEditExpression(TprCustomDesignerPanel* panel, QWidget* parent, std::string& expression, bool allowFormat);

// Ticking "Delete empty lines" ticks and locks "Delete empty lines at end" (the rule applied
// once by prSyncEmptyLinesChecks, and on every change after coupling).
void prSyncEmptyLinesChecks(QCheckBox* lines, QCheckBox* atEnd);
void prCoupleEmptyLinesChecks(QCheckBox* lines, QCheckBox* atEnd);

class TprPropsForm : public TprBoundControlsForm {
    Q_OBJECT
public:
    TprPropsForm(QWidget* parent, TprCustomDesignerPanel* panel);
    TprCustomDesignerPanel* DesignerPanel() const { return panel_; }

    // Fills the controls from the panel's selection.
    virtual void LoadFromSelection() {}
    // Writes the controls into the selection; descendants write first and call this last: it
    // marks the template changed.
    virtual void Apply();
    // Throws the edits away by loading again.
    virtual void Cancel() {}

private:
    TprCustomDesignerPanel* panel_;
};

// The strip of an object form through which the edited version is chosen, and versions are
// added, deleted, reordered, made the default and given formulas.
class TprObjVersionsEditor : public QWidget {
    Q_OBJECT
public:
    explicit TprObjVersionsEditor(QWidget* parent = nullptr);

    TprObj* Obj() const { return obj_; }
    // A new object lists its versions with version 0 current, without OnVersionChange.
    void SetObj(TprObj* obj);
    TprObjRecVersion* CurrentVersion() const { return current_; }
    // Fires OnVersionChange, then makes the version current.
    void SetCurrentVersion(TprObjRecVersion* version);

    void AddVersion();
    void DeleteVersion();
    void MoveVersionUp() { MoveVersion(-1); }
    void MoveVersionDown() { MoveVersion(1); }
    void SetDefaultVersion();
    void EditFormula();
    QMenu* OptionsMenu() const { return menu_; }
    QComboBox* List() const { return list_; }

    // Fired before the current version changes (old, new).
    std::function<void(TprObjRecVersion*, TprObjRecVersion*)> OnVersionChange;
    // Fired after every action that changed the object's versions or flags.
    std::function<void()> OnChanged;
    // Edits a formula; true on OK. Replaceable (the forms run the expression builder).
    std::function<bool(std::string& formula)> FormulaEditor;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void MoveVersion(int delta);
    void FillList();
    void UpdateState();
    void ListClick(int index);
    void Changed();
    // A button with its picture, or the short caption when the picture is missing.
    QToolButton* AddButton(const char* name, const char* glyph, const char* caption, const char* hint,
                           void (TprObjVersionsEditor::*run)());

    TprObj* obj_ = nullptr;
    TprObjRecVersion* current_ = nullptr;
    QComboBox* list_;
    std::vector<QToolButton*> buttons_; // new, delete, up, down, default, formula, options
    QMenu* menu_;
    bool filling_ = false;
};

class TprObjPropsForm : public TprPropsForm {
    Q_OBJECT
public:
    TprObjPropsForm(QWidget* parent, TprCustomDesignerPanel* panel);
    TprObjVersionsEditor* VersionsEditor() const { return versions_; }

    void LoadFromSelection() override;
    void Apply() override;
    void Cancel() override;

    // The parts that make sense for one object only (text, font, picture) are read and written
    // by the single-version operations before the inherited part runs.
    virtual void ApplyToVersion(TprObjRecVersion* version);
    virtual void LoadFromVersion(TprObjRecVersion* version);
    virtual void ApplyToVersions(const std::vector<TprObjRecVersion*>& list);
    virtual void LoadFromVersions(const std::vector<TprObjRecVersion*>& list);
    // Enables the controls for what is edited; runs at the end of every load from the selection.
    virtual void UpdateControlsState() {}

protected:
    // Exactly one component is selected.
    bool SingleSelected() const;

private:
    void VersionChanging(TprObjRecVersion* oldVersion, TprObjRecVersion* newVersion);
    std::vector<TprObjRecVersion*> DefVersions() const;
    TprObjVersionsEditor* versions_;
};

} // namespace auxreport
