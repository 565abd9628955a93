#pragma once
// The page parameters dialog of a prepared page: the paper (a size of the paper table or a
// custom size), the orientation, the margins, and what printing does when the printer lacks
// the paper (scale mode, fit objects).
#include "auxreport/core/forms/pr_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace auxreport {

class TprEndPage;
class TprPageInfo;
class TprPageScaleInfo;

class TprPageParamsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprPageParamsForm(QWidget* parent = nullptr);
    // Shows the page's values; after OK writes them back and returns true.
    bool EditPageParams(TprPageInfo& info, TprPageScaleInfo& scale);
    // Reads a size or margin typed with "." or ","; the default when it is no positive number.
    static double ReadMM(const QLineEdit* edit, double defaultValue);

private:
    void PaperChosen();
    void OrientationClicked();
    void SizeTyped();
    void Fill(const TprPageInfo& info, const TprPageScaleInfo& scale);
    void Store(TprPageInfo& info, TprPageScaleInfo& scale);
    QComboBox* paper_;
    QLineEdit* width_;
    QLineEdit* height_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
    QLineEdit* margins_[4]; // left, top, right, bottom
    QComboBox* scaleMode_;
    QCheckBox* fitObjects_;
    bool updating_ = false;
};

// The dialog for a prepared page; true after OK.
bool prEditPageParams(TprEndPage& page, QWidget* parent);

} // namespace auxreport
