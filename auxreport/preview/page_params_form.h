#pragma once
// The page parameters dialog of a prepared page: the printer, the paper (a size of that
// printer's list or a custom size), the orientation, the margins (checked against the printer's
// minimal margins), and what printing does when the printer lacks the paper (scale mode, the
// predetermined paper, fit objects).
#include <functional>
#include <memory>

#include "auxreport/core/forms/pr_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace auxreport {

class TprEndPage;
class TprPrinter;
class TprPageInfo;
class TprPageScaleInfo;

// What the designer edits besides the page information: the page's visibility and its design
// size (tenths of a millimetre), each shown only when asked for.
struct TprPageDesignParams {
    bool ShowVisible = false;
    bool Visible = true;
    bool ShowDesign = false;
    int DesignWidth = 0;
    int DesignHeight = 0;
};

class TprPageParamsForm : public TprForm {
    Q_OBJECT
public:
    explicit TprPageParamsForm(QWidget* parent = nullptr);
    ~TprPageParamsForm() override;
    // Shows the page's values with the printer of the list index selected; after OK writes
    // them back and returns true.
    // With design values, the Visible check box and the Design tab show as they ask; after OK
    // the shown ones are written back.
    bool EditPageParams(TprPageInfo& info, TprPageScaleInfo& scale, int printerIndex = 0,
                        TprPageDesignParams* design = nullptr);
    // Reads a size or margin typed with "." or ","; the default when it is no positive number.
    static double ReadMM(const QLineEdit* edit, double defaultValue);
    // The dialog's printer (list index 0 is the virtual printer).
    TprPrinter& Printer() const { return *printer_; }

private:
    // The paper list, size edits and orientation buttons of the page or of the scale paper.
    struct TPaperGroup {
        QComboBox* Paper = nullptr;
        QLineEdit* Width = nullptr;
        QLineEdit* Height = nullptr;
        QRadioButton* Portrait = nullptr;
        QRadioButton* Landscape = nullptr;
    };
    QWidget* MakePaperGroups(TPaperGroup& group, const char* prefix);
    void Handle(const std::function<void()>& handler);
    void SelectPrinter(int index);
    void FillPapers(TPaperGroup& group);
    void PaperChosen(TPaperGroup& group);
    void OrientationClicked(TPaperGroup& group);
    void SizeTyped(TPaperGroup& group);
    void ShowPaper(TPaperGroup& group, int code, bool landscape, int width, int height);
    void StorePaper(const TPaperGroup& group, int& code, bool& landscape, int& width, int& height) const;
    void UpdateScaleMode();
    // The design edits follow the page size, keeping their differences from it.
    void ShowDesignSize();
    void DesignTyped();
    void FillDesign(const TprPageInfo& info, const TprPageDesignParams* design);
    void StoreDesign(TprPageDesignParams& design) const;
    bool MarginsBelowMinimal() const;
    void Fill(const TprPageInfo& info, const TprPageScaleInfo& scale);
    void Store(TprPageInfo& info, TprPageScaleInfo& scale);
    std::unique_ptr<TprPrinter> printer_;
    QComboBox* printerList_;
    TPaperGroup page_;
    TPaperGroup scalePaper_;
    QLineEdit* margins_[4];    // left, top, right, bottom
    QLineEdit* minMargins_[4]; // the printer's, read-only
    QComboBox* scaleMode_;
    QCheckBox* fitObjects_;
    QWidget* scaleGroups_;
    QCheckBox* visible_;
    QTabWidget* tabs_;
    QWidget* designTab_;
    QLineEdit* designWidth_;
    QLineEdit* designHeight_;
    int designDx_ = 0, designDy_ = 0; // design size minus page size
    bool updating_ = false;
};

// The dialog for a prepared page; true after OK.
bool prEditPageParams(TprEndPage& page, QWidget* parent);

} // namespace auxreport
