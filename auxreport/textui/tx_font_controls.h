#pragma once
// The font controls of the text editors: the catalogue's font styles in a drop-down list
// ("EDTxFontStyle") and its font options in a check list ("LBTxFontOptions"). Over several
// fonts a style shows only when all share it, and an option is grayed when only some have it;
// applying leaves what still shows a difference alone.
#include <vector>

class QComboBox;
class QFormLayout;
class QListWidget;

namespace auxreport {

struct TprTxFont;
struct TprTxFontStyle;

class TprTxFontControls {
public:
    // Adds the style row and the options row; the controls get the given names.
    void Create(QFormLayout* tab, const char* styleName, const char* styleCaption, const char* optionsName,
                const char* optionsCaption);
    QComboBox* Style() const { return style_; }
    QListWidget* Options() const { return options_; }

    void Load(const std::vector<const TprTxFont*>& fonts);
    // The chosen style (when one is chosen); options: unchecked ones removed, checked ones added
    // where missing, grayed ones left.
    void Apply(const std::vector<TprTxFont*>& fonts) const;
    // The chosen style, nullptr with none.
    const TprTxFontStyle* ChosenStyle() const;

private:
    QComboBox* style_ = nullptr;
    QListWidget* options_ = nullptr;
};

} // namespace auxreport
