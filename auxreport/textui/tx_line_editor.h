#pragma once
// The properties form of the text line objects ("TprTxLineEditorForm"): the main, starting and
// ending characters picked from character maps, the font, and the user's saved character
// combinations, kept in the settings file.
#include <array>
#include <string>
#include <vector>

#include "auxreport/designer/custom_designer_panel.h"
#include "auxreport/designer/props_form.h"
#include "auxreport/textui/tx_font_controls.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace plat {
class TCustomIniFile;
}

namespace auxreport {

class TprTxCharGrid;

// Three OEM codes of a line: starting, main, ending.
struct TprLineCombination {
    unsigned char StartingChar = 0;
    unsigned char MainChar = 0;
    unsigned char EndingChar = 0;
    bool operator==(const TprLineCombination&) const = default;
};
using TprLineCombinations = std::vector<TprLineCombination>;

// "S M E ($S$M$E)": the three characters as the character set shows them, then their codes in
// upper-case hexadecimal without leading zeros.
std::string prLineCombinationText(const TprLineCombination& combination, int charset);

class TprTxLineEditorForm : public TprObjPropsForm {
    Q_OBJECT
public:
    // The tabs of the three characters.
    enum TCharTab { ctMain, ctStarting, ctEnding };

    TprTxLineEditorForm(QWidget* parent, TprCustomDesignerPanel* panel);
    // Writes the saved combinations.
    ~TprTxLineEditorForm() override;

    // "CharCombinationCount" and "CharCombination0".. (six hexadecimal digits each); values that
    // are not six characters long are skipped. Nothing else is kept in the section.
    void LoadFromIni(const plat::TCustomIniFile& ini, const std::string& section);
    void SaveToIni(plat::TCustomIniFile& ini, const std::string& section) const;

    void ApplyToVersions(const std::vector<TprObjRecVersion*>& list) override;
    void LoadFromVersions(const std::vector<TprObjRecVersion*>& list) override;

    const TprLineCombinations& Combinations() const { return combinations_; }
    // The character of a tab (0: none).
    unsigned char CharOf(TCharTab tab) const { return codes_[tab]; }
    // Shows a character on its tab (0 clears it).
    void ShowChar(TCharTab tab, unsigned char code);

private:
    struct CharTab {
        QLineEdit* Hex = nullptr;
        QLabel* Preview = nullptr;
        TprTxCharGrid* Grid = nullptr;
    };
    void CreateCharTab(TCharTab tab, const char* caption, const char* hexName, const char* previewName);
    void GridClick(TCharTab tab);
    void HexCodeChange(TCharTab tab);
    void bAllAsMainCharClick();
    void bSaveClick();
    void bLoadClick();
    void UpdateCurrentCombination();
    void UpdateTemplateButtons();
    void RefreshSavedList();
    bool AllCharsSet() const;
    TprLineCombination Current() const;
    int Charset() const;

    std::array<CharTab, 3> tabs_;
    std::array<unsigned char, 3> codes_{};
    TprTxFontControls font_;
    QLineEdit* edCurrent_;
    QListWidget* lbSaved_;
    QPushButton* bSave_;
    QPushButton* bLoad_;
    TprLineCombinations combinations_;
    bool syncing_ = false;
};

// Registers "TprTxLineEditorForm" with the property-form registry.
void prRegisterTxLineEditor();

} // namespace auxreport
