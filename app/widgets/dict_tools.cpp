#include "app/widgets/dict_tools.h"

#include <QGridLayout>
#include <QLabel>

#include "app/core/message_service.h"
#include "platform/data/ado_dataset.h"
#include "platform/gui/form.h"

namespace app {

void SetUpServerDataSet(plat::TADODataSet& ds, plat::TADOConnection* connection, const std::string& name,
                        const std::string& text, int timeout)
{
    ds.SetName(name);
    ds.SetConnection(connection);
    ds.SetCursorType(plat::TCursorType::ctStatic);
    ds.SetCommandTimeout(timeout);
    ds.SetCommandText(text);
}

TVusk_DBEdit* AddDBEdit(QGridLayout* grid, int row, int column, const std::string& caption,
                        const std::string& name, plat::TDataSource* source, const std::string& field,
                        int maxLength, TEditCharCase charCase)
{
    auto* edit = new TVusk_DBEdit;
    edit->setObjectName(QString::fromStdString(name));
    edit->SetDataSource(source);
    edit->SetDataField(field);
    edit->SetCharCase(charCase);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    auto* label = new QLabel(QString::fromStdString(caption));
    label->setBuddy(edit);
    grid->addWidget(label, row, column);
    grid->addWidget(edit, row, column + 1);
    return edit;
}

void MakeUpperCase(QLineEdit* edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const int at = edit->cursorPosition();
        edit->setText(text.toUpper());
        edit->setCursorPosition(at);
    });
}

QPushButton* MakeButton(QWidget* parent, const std::string& name, const std::string& caption)
{
    auto* button = new QPushButton(QString::fromStdString(caption), parent);
    button->setObjectName(QString::fromStdString(name));
    return button;
}

void ShowWarning(const std::string& text)
{
    ShowMessageWindow(" U W A G A !!!", text, mbZamknij, true);
}

} // namespace app
