#pragma once
// TfrxInheritErrorForm: asks what to do with objects whose names clash when a report is made to
// inherit from a template: delete the duplicates (DeleteRB) or rename them (RenameRB).
#include "platform/gui/form.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace report {

class TfrxInheritErrorForm : public plat::TForm {
    Q_OBJECT

public:
    explicit TfrxInheritErrorForm(QWidget* parent = nullptr);

    QLabel* Image() const { return image_; }
    QLabel* MessageL() const { return messageL_; }
    QRadioButton* DeleteRB() const { return deleteRB_; }
    QRadioButton* RenameRB() const { return renameRB_; }
    QPushButton* OkB() const { return okB_; }
    QPushButton* CancelB() const { return cancelB_; }

private:
    QLabel* image_;
    QLabel* messageL_;
    QRadioButton* deleteRB_;
    QRadioButton* renameRB_;
    QPushButton* okB_;
    QPushButton* cancelB_;
};

} // namespace report
