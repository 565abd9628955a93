#include "report/designer/dialogs/conn_editor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "platform/settings/registry.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"
#include "report/core/resources/message_boxes.h"

namespace report {

namespace {

const char* const kConnectionsKey = "\\Software\\Zizo Davedav\\Connections";
const char* const kAdoType = "ADO Database";
TfrxConnectionItemEdit* gItemDialog = nullptr;

plat::HKEY RootOf(bool system)
{
    return system ? plat::HKEY_LOCAL_MACHINE : plat::HKEY_CURRENT_USER;
}

void ReadRoot(std::vector<TfrxConnectionRow>& rows, bool system)
{
    plat::TRegistry reg;
    reg.SetRootKey(RootOf(system));
    if (!reg.OpenKeyReadOnly(kConnectionsKey))
        return;
    for (const std::string& name : reg.GetValueNames())
        try {
            rows.push_back({name, system, kAdoType, reg.ReadString(name)});
        } catch (const plat::Exception&) {
            // a value of another type is no connection
        }
}

QString KindText(bool system)
{
    return system ? "System" : "User";
}

} // namespace

std::vector<TfrxConnectionRow> frxLoadConnections()
{
    std::vector<TfrxConnectionRow> rows;
    ReadRoot(rows, true);
    ReadRoot(rows, false);
    return rows;
}

bool frxSaveConnections(const std::vector<TfrxConnectionRow>& rows, bool system, std::string& error)
{
    std::vector<TfrxConnectionRow> wanted;
    for (const TfrxConnectionRow& row : rows)
        if (row.System == system && row.Type == kAdoType)
            wanted.push_back(row);
    std::vector<TfrxConnectionRow> stored;
    ReadRoot(stored, system);
    auto same = [](const TfrxConnectionRow& a, const TfrxConnectionRow& b) {
        return a.Name == b.Name && a.ConnectionString == b.ConnectionString;
    };
    if (std::is_permutation(wanted.begin(), wanted.end(), stored.begin(), stored.end(), same))
        return true; // nothing changed: nothing to write
    const char* const cantSave = system ? "dsCantSaveSysConn" : "dsCantSaveUserConn";
    plat::TRegistry reg;
    reg.SetRootKey(RootOf(system));
    if (!reg.OpenKey(kConnectionsKey, true)) {
        error = frxDesignerMessage(cantSave, {frxGetResources().Get("dsReadOnlyStore")});
        return false;
    }
    try {
        // The new values first, then the stale ones go: a failure midway loses no connection.
        for (const TfrxConnectionRow& row : wanted)
            reg.WriteString(row.Name, row.ConnectionString);
        for (const TfrxConnectionRow& old : stored)
            if (std::none_of(wanted.begin(), wanted.end(), [&](const auto& row) { return row.Name == old.Name; }))
                reg.DeleteValue(old.Name);
    } catch (const plat::Exception& e) {
        error = frxDesignerMessage(cantSave, {e.Message()});
        return false;
    }
    return true;
}

TfrxConnectionItemEdit::TfrxConnectionItemEdit(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    SetName("frxConnectionItemEdit");
    SetBorderStyle(plat::bsDialog);
    SetPosition(plat::poScreenCenter);
    SetCaption("Edit connection");

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel("Connection name ", this), 0, 0);
    NameE = new QLineEdit(this);
    NameE->setObjectName("NameE");
    layout->addWidget(NameE, 0, 1, 1, 2);
    layout->addWidget(new QLabel("Connection string", this), 1, 0);
    ConnE = new QLineEdit(this);
    ConnE->setObjectName("ConnE");
    layout->addWidget(ConnE, 1, 1);
    ConnB = new QPushButton("...", this);
    ConnB->setObjectName("ConnB");
    ConnB->setFixedWidth(24);
    layout->addWidget(ConnB, 1, 2);
    auto* typeGB = new QGroupBox("Connection type", this);
    typeGB->setObjectName("TypeGB");
    auto* typeLayout = new QVBoxLayout(typeGB);
    SystemRB = new QRadioButton("System connection", typeGB);
    SystemRB->setObjectName("SystemRB");
    SystemRB->setToolTip("Should be used for all programs and users of this computer");
    UserRB = new QRadioButton("User connection", typeGB);
    UserRB->setObjectName("UserRB");
    UserRB->setToolTip("Generic applications");
    typeLayout->addWidget(SystemRB);
    typeLayout->addWidget(UserRB);
    SystemRB->setChecked(true);
    layout->addWidget(typeGB, 2, 0, 1, 3);
    layout->addLayout(OkCancelRow(OkB, CancelB), 3, 0, 1, 3);
    SetClientWidth(445);
    SetClientHeight(225);

    // The report's own editor of connection strings, when it has one; else the button does nothing.
    connect(ConnB, &QPushButton::clicked, this, [this] {
        if (TfrxReport* report = Report(); report && report->OnEditConnection)
            ConnE->setText(QString::fromStdString(report->OnEditConnection(ConnE->text().toStdString())));
    });
}

TfrxConnEditorForm::TfrxConnEditorForm(TfrxCustomDesigner* designer) : TfrxEditorForm(designer)
{
    Setup("frxConnEditorForm", 5800);

    auto* layout = new QHBoxLayout(this);
    ConnLV = new QTreeWidget(this);
    ConnLV->setObjectName("ConnLV");
    ConnLV->setRootIsDecorated(false);
    ConnLV->setUniformRowHeights(true);
    ConnLV->setSelectionBehavior(QAbstractItemView::SelectRows);
    ConnLV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ConnLV->setHeaderLabels({frxDesignerText("cpName"), "Type", "Database"});
    ConnLV->setAllColumnsShowFocus(true);
    ConnLV->setColumnWidth(0, 300);
    ConnLV->setColumnWidth(1, 150);
    ConnLV->setColumnWidth(2, 150);
    layout->addWidget(ConnLV, 1);
    auto* buttons = new QVBoxLayout;
    auto addButton = [&](const char* name, const QString& caption) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        buttons->addWidget(button);
        return button;
    };
    NewB = addButton("NewB", frxDesignerText(5801));
    EditB = addButton("EditB", frxDesignerText(132));
    DeleteB = addButton("DeleteB", frxDesignerText(5802));
    TestB = addButton("TestB", "Test");
    buttons->addStretch();
    CloseB = addButton("CloseB", frxDesignerText("clClose"));
    CloseB->setDefault(true);
    layout->addLayout(buttons);
    SetClientWidth(614);
    SetClientHeight(241);

    connect(NewB, &QPushButton::clicked, this, [this] { NewConnection(); });
    connect(EditB, &QPushButton::clicked, this, [this] { EditConnection(); });
    connect(ConnLV, &QTreeWidget::itemDoubleClicked, this, [this] { EditConnection(); });
    connect(DeleteB, &QPushButton::clicked, this, [this] { DeleteConnection(); });
    connect(CloseB, &QPushButton::clicked, this, [this] {
        if (SaveConnections())
            SetModalResult(plat::mrOk);
    });
}

TfrxConnectionItemEdit* TfrxConnEditorForm::ItemDialog()
{
    return gItemDialog;
}

void TfrxConnEditorForm::FormShow()
{
    ConnLV->clear();
    for (const TfrxConnectionRow& row : frxLoadConnections())
        AddRow(row, ConnLV->topLevelItemCount());
}

void TfrxConnEditorForm::AddRow(const TfrxConnectionRow& row, int index)
{
    auto* item = new QTreeWidgetItem({QString::fromStdString(row.Name), KindText(row.System),
                                      QString::fromStdString(row.Type)});
    item->setData(0, Qt::UserRole, QString::fromStdString(row.ConnectionString));
    ConnLV->insertTopLevelItem(index, item);
    ConnLV->setCurrentItem(item);
}

std::vector<TfrxConnectionRow> TfrxConnEditorForm::Rows() const
{
    std::vector<TfrxConnectionRow> rows;
    for (int i = 0; i < ConnLV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ConnLV->topLevelItem(i);
        rows.push_back({item->text(0).toStdString(), item->text(1) == KindText(true), item->text(2).toStdString(),
                        item->data(0, Qt::UserRole).toString().toStdString()});
    }
    return rows;
}

bool TfrxConnEditorForm::IsDuplicate(const TfrxConnectionRow& row, int exceptIndex) const
{
    const std::vector<TfrxConnectionRow> rows = Rows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (i != exceptIndex && rows[i].System == row.System &&
            QString::fromStdString(rows[i].Name).compare(QString::fromStdString(row.Name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TfrxConnEditorForm::EditRow(TfrxConnectionRow& row)
{
    TfrxConnectionItemEdit dialog(Designer());
    dialog.NameE->setText(QString::fromStdString(row.Name));
    dialog.ConnE->setText(QString::fromStdString(row.ConnectionString));
    (row.System ? dialog.SystemRB : dialog.UserRB)->setChecked(true);
    gItemDialog = &dialog;
    const int result = dialog.ShowModal();
    gItemDialog = nullptr;
    if (result != plat::mrOk)
        return false;
    row.Name = dialog.NameE->text().trimmed().toStdString();
    row.ConnectionString = dialog.ConnE->text().toStdString();
    row.System = dialog.SystemRB->isChecked();
    return true;
}

void TfrxConnEditorForm::NewConnection()
{
    TfrxConnectionRow row;
    row.System = true;
    while (EditRow(row)) {
        if (row.Name.empty()) {
            frxShowErrorMessage(frxGetResources().Get("dsNoConnName"));
            continue;
        }
        if (IsDuplicate(row, -1)) {
            frxShowErrorMessage(frxDesignerMessage("dsConnExists", {row.Name}));
            continue;
        }
        AddRow(row, ConnLV->topLevelItemCount());
        return;
    }
}

void TfrxConnEditorForm::EditConnection()
{
    QTreeWidgetItem* item = ConnLV->currentItem();
    if (!item || !item->isSelected() || item->text(2) != kAdoType)
        return;
    const int index = ConnLV->indexOfTopLevelItem(item);
    TfrxConnectionRow row = Rows()[index];
    while (EditRow(row)) {
        if (row.Name.empty()) {
            frxShowErrorMessage(frxGetResources().Get("dsNoConnName"));
            continue;
        }
        if (IsDuplicate(row, index)) {
            frxShowErrorMessage(frxDesignerMessage("dsConnExists", {row.Name}));
            continue;
        }
        delete ConnLV->takeTopLevelItem(index);
        AddRow(row, index);
        return;
    }
}

void TfrxConnEditorForm::DeleteConnection()
{
    QTreeWidgetItem* item = ConnLV->currentItem();
    if (!item || !item->isSelected())
        return;
    if (frxShowConfirmMessage("Delete connection " + item->text(0).toStdString() + "?", MB_YESNO) != IDYES)
        return;
    delete item;
}

bool TfrxConnEditorForm::SaveConnections()
{
    ConnLV->clearSelection();
    const std::vector<TfrxConnectionRow> rows = Rows();
    std::string error;
    for (bool system : {true, false})
        if (!frxSaveConnections(rows, system, error)) {
            frxShowErrorMessage(error);
            return false;
        }
    return true;
}

} // namespace report
