#pragma once
// The expression builder ("Expression builder"): report variables and the fields, functions and
// properties of the components an expression may name, pasted into an expression; and the
// display-format picker ("Display format") that builds a prefix such as ":10r<c>".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "auxreport/core/forms/pr_form.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QToolButton;

namespace auxreport {

class TprCustomReport;

class TprSelectFormatForm : public TprForm {
    Q_OBJECT
public:
    explicit TprSelectFormatForm(QWidget* parent = nullptr);
    // Shows the picker; true on OK with the prefix.
    bool Execute(std::string& prefix);
    // The prefix the controls give now.
    std::string Prefix() const;
    // The user formats of the types 1 to 5 (Number, Date, Time, DateTime, Text).
    const std::vector<std::string>& UserFormats(int type) const { return userFormats_[static_cast<size_t>(type)]; }

    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

private:
    void TypeClick();
    void FormatClick();
    void UpdateSamples();
    void UpdateControls();
    void AddFormat();
    void DeleteFormat();
    bool Listed(const QString& text) const;

    QCheckBox* useAlign_;
    QRadioButton *left_, *center_, *right_;
    QSpinBox* width_;
    QCheckBox* useFormat_;
    QListWidget* types_;
    QListWidget* formats_;
    QLineEdit* newFormat_;
    QToolButton *add_, *delete_;
    QListWidget* results_;
    QWidget* ok_;
    std::array<std::vector<std::string>, 6> userFormats_; // [0] unused: the standard type
};

class TprFormatExpressionForm : public TprForm {
    Q_OBJECT
public:
    explicit TprFormatExpressionForm(QWidget* parent = nullptr);
    ~TprFormatExpressionForm() override;
    // Runs a new builder; on OK the expression (the display format in front when allowed) is
    // returned and put into the calling edit (whole text) or memo ("[...]" at the caret). The
    // builder is a dialog of `owner`'s window, else of the target's.
    static bool EditExpression(TprCustomReport* report, QWidget* target, bool allowFormat, std::string& expression,
                               QWidget* owner = nullptr);

    TprSelectFormatForm* FormatForm() const { return format_.get(); }
    void LoadFromIni(plat::TCustomIniFile& ini, const std::string& section) override;
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) override;

private:
    bool Run(TprCustomReport* report, QWidget* target, bool allowFormat, std::string& expression);
    void ObjectNameClick();
    void PasteClick();
    // The text pasting the chosen item gives; empty when nothing pastable is chosen.
    std::string PasteText() const;
    void UpdatePasteButton();
    void AddObjectItems(const char* header, const std::vector<std::string>& names, int kind);

    QComboBox* category_;
    QStackedWidget* notebook_;
    QListWidget* systemVars_;
    QComboBox* objectName_;
    QListWidget* object_;
    QLineEdit* expression_;
    QLineEdit* displayFormat_;
    QLabel* displayFormatLabel_;
    QToolButton *paste_, *chooseFormat_;
    TprCustomReport* report_ = nullptr;
    int storedCategory_ = 0;
    std::string storedObjectName_;
    TprFormPtr<TprSelectFormatForm> format_;
};

} // namespace auxreport
