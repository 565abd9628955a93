#include "app/windows/main/f_search.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/reg_settings.h"
#include "app/core/session.h"
#include "app/widgets/vusk_dbgrid.h"
#include "app/windows/main/child_windows.h"
#include "app/windows/main/f_glowny.h"
#include "app/windows/main/task_window.h"
#include "platform/data/ado_dataset.h"
#include "platform/data/datasource.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"

namespace app {

namespace {

const QColor kCaptionColumnColor(255, 255, 180);
constexpr int kRowHeight = 17;

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        parts.push_back(plat::Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

std::string ReplaceAll(std::string text, char from, char to)
{
    for (char& c : text)
        if (c == from)
            c = to;
    return text;
}

std::string At(const std::vector<std::string>& list, size_t i)
{
    return i < list.size() ? list[i] : std::string();
}

// The column's text upper-cased on the server, Polish letters included whatever the server's
// character rules are, so that it compares with a value upper-cased here.
std::string FoldedColumn(const std::string& field)
{
    return "upper(translate(" + field + ", 'ąćęłńóśźż', 'ĄĆĘŁŃÓŚŹŻ'))";
}

int RegInt(const std::string& section, const std::string& name, int def)
{
    const std::string value = ReadRegString(section, name);
    return value == RegMissing ? def : plat::StrToIntDef(value, def);
}

bool RegChecked(const std::string& section, const std::string& name)
{
    return ReadRegString(section, name) != "0";
}

} // namespace

const std::vector<TVusk_SearchInfoItem>& SearchInfoItems()
{
    // The card index searches the cards of the current unit only.
    static const std::vector<TVusk_SearchInfoItem> items = {
        {"TfKartoteki", "", "qxKartoteka", "Grupa,Symbol,Opis", "Grupa,Symbol,Nazwa", "True,True,True",
         "Grupa,Symbol,Opis,UID", "Grupa,Symbol,Nazwa,nie", "SELECT %s FROM qxKartoteki WHERE (JK=:JK) ", "",
         "Grupa, Symbol ", "UID", 1},
    };
    return items;
}

TSearchCondition BuildSearchCondition(const std::vector<std::string>& fields,
                                      const std::vector<std::string>& likeFlags,
                                      const std::vector<std::string>& values, bool andJoin,
                                      bool wildCardInKey)
{
    TSearchCondition result;
    const std::string joiner = andJoin ? " AND " : " OR ";
    for (size_t i = 0; i < fields.size(); ++i) {
        std::string v = plat::Trim(At(values, i));
        if (v.empty())
            continue;
        std::string field = fields[i];
        if (plat::AnsiUpperCase(field) == "NIP") {
            field = "bez_kreski(NIP)";
            v = RemoveDashes(v);
        }
        v = ReplaceAll(ReplaceAll(v, '*', '%'), '?', '_');
        const std::string param = ":K" + std::to_string(result.Values.size());
        if (At(likeFlags, i) != "True") {
            result.Where += "(" + field + "=" + param + ")" + joiner;
        } else {
            if (v.find('%') == std::string::npos)
                v = wildCardInKey ? "%" + v + "%" : v + "%";
            v = plat::AnsiUpperCase(v);
            result.Where += "(" + FoldedColumn(field) + " LIKE " + param + " ESCAPE '')" + joiner;
        }
        result.Values.push_back(v);
    }
    if (!result.Where.empty())
        result.Where.resize(result.Where.size() - joiner.size());
    return result;
}

std::string SearchSqlText(const std::string& select, const std::string& where, const std::string& orderBy)
{
    std::string sql = select;
    if (sql.find("WHERE") != std::string::npos)
        sql += " AND (" + where + ")";
    else
        sql += " WHERE " + where;
    if (!plat::Trim(orderBy).empty())
        sql += " Order BY " + orderBy;
    return sql;
}

TfSearch::TfSearch(TSession& session, QWidget* parent) : plat::TForm(parent), session_(session)
{
    SetName("fSearch");
    SetCaption("WYSZUKIWANIE ZŁOŻONE");
    SetFormStyle(plat::fsStayOnTop);
    BuildControls();
    resize(622, 342);
    OnShow = [this](plat::TForm*) { FormShow(); };
    OnHide = [this](plat::TForm*) { FormHide(); };
}

TfSearch::~TfSearch() = default;

// The active child window of the main window (the current one when the frame itself is not
// active), or null.
QWidget* TfSearch::ActiveChildWindow() const
{
    TfGlowny* main = session_.MainWindow();
    if (!main || !main->MDIArea)
        return nullptr;
    QMdiSubWindow* sub = main->MDIArea->activeSubWindow();
    if (!sub)
        sub = main->MDIArea->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* TfSearch::FirstChildWindowOfClass(const std::string& upperClassName) const
{
    for (plat::TForm* form : session_.OpenWindows())
        if (plat::AnsiUpperCase(WindowClassName(form)) == upperClassName)
            return form;
    return nullptr;
}

void TfSearch::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* tools = new QWidget(this);
    tools->setObjectName("ToolPanel");
    auto* toolLayout = new QHBoxLayout(tools);
    toolLayout->setContentsMargins(2, 2, 2, 2);
    btn_GO = new QPushButton("&1. Szukaj !", tools);
    btn_GO->setObjectName("btn_GO");
    btnDodaj = new QPushButton("&2. Dodaj", tools);
    btnDodaj->setObjectName("btnDodaj");
    btnDodaj->hide();
    cbTyp = new QCheckBox("&A. z łaczeniem pól", tools);
    cbTyp->setObjectName("cbTyp");
    cbTyp->setChecked(true);
    cbInKey = new QCheckBox("&B. ciągu znaków w polu", tools);
    cbInKey->setObjectName("cbInKey");
    cbInKey->setChecked(true);
    for (QWidget* w : {static_cast<QWidget*>(btn_GO), static_cast<QWidget*>(btnDodaj),
                       static_cast<QWidget*>(cbTyp), static_cast<QWidget*>(cbInKey)})
        toolLayout->addWidget(w);
    toolLayout->addStretch();
    layout->addWidget(tools);

    auto title = [&](const char* text, const char* buttonName, const char* buttonText) {
        auto* row = new QWidget(this);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(2, 0, 2, 0);
        auto* label = new QLabel(QString::fromUtf8(text), row);
        auto* button = new QToolButton(row);
        button->setObjectName(buttonName);
        button->setText(buttonText);
        button->setAutoRaise(true);
        rowLayout->addWidget(label);
        rowLayout->addStretch();
        rowLayout->addWidget(button);
        layout->addWidget(row);
        return button;
    };

    btnKeyFields = title("Kluczowe pola do wyszukiwania pozycji", "btnKeyFields", "&2");
    StrGrid = new QTableWidget(0, 2, this);
    StrGrid->setObjectName("StrGrid");
    StrGrid->horizontalHeader()->hide();
    StrGrid->verticalHeader()->hide();
    StrGrid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    StrGrid->setToolTip("Wpisz wartości dla kluczowych pól szukania");
    StrGrid->setFixedHeight(76);
    StrGrid->installEventFilter(this);
    layout->addWidget(StrGrid);

    btnSearchResult = title("Znalezione pozycje", "btnSearchResult", "&3");
    QInfo = new plat::TADODataSet(&Component());
    QInfo->SetName("QInfo");
    QInfo->SetLockType(plat::TADOLockType::ltReadOnly);
    QInfo->SetConnection(session_.Connection());
    dsInfo = new plat::TDataSource(&Component());
    dsInfo->SetName("dsInfo");
    dsInfo->SetDataSet(QInfo);
    dbGRID = new TVuskDBGrid(this);
    dbGRID->setObjectName("dbGRID");
    dbGRID->SetDataSource(dsInfo);
    dbGRID->setToolTip(QString::fromUtf8(
        "Kliknij zaznaczoną pozycję, lub wciśnij ENTER aby ustawić tę pozycję \r\njako bieżącą w oknie "
        "kartoteki,  jeśli okno kartoteki nie jest w trybie edycji, \r\nlub wyszukiwania danych do edycji."));
    layout->addWidget(dbGRID, 1);

    StatusBar = new QLabel("OK", this);
    StatusBar->setObjectName("StatusBar");
    layout->addWidget(StatusBar);

    connect(btn_GO, &QPushButton::clicked, this, [this] { RunSearch(); });
    connect(btnKeyFields, &QToolButton::clicked, this, [this] { StrGrid->setFocus(); });
    connect(btnSearchResult, &QToolButton::clicked, this, [this] { dbGRID->setFocus(); });
    dbGRID->OnCellClick = [this](TVuskDBGrid*) { ChooseResult(); };
    dbGRID->OnKeyDown = [this](TVuskDBGrid*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            ChooseResult();
        } else if (key == Qt::Key_Escape) {
            key = 0;
            Hide();
        }
    };
}

void TfSearch::SetStatus(const std::string& text)
{
    status_ = text;
    StatusBar->setText(QString::fromStdString(text));
    StatusBar->repaint();
}

void TfSearch::Start(const std::string& name, unsigned char flag, int mode)
{
    SetStatus("ShowSearch");
    const std::string table = plat::Trim(name);
    mode_ = mode;
    flag_ = flag;
    selectText_.clear();
    if (!table.empty())
        Configure("", table);
    else if (QWidget* active = ActiveChildWindow())
        Configure(WindowClassName(active), "");
    if (selectText_.empty())
        return;
    SetStatus("Inicjalizacja obiektów wyszukiwania...");
    QInfo->Close();
    searched_ = false;
    FillKeyGrid();
    Show();
    SetStatus("Wpisz wartości kluczowe dla wyszukiwania");
}

void TfSearch::Configure(const std::string& className, const std::string& tableName)
{
    for (auto* list : {&keyFields_, &keyCaptions_, &spare_, &likeFlags_, &resultFields_, &resultCaptions_})
        list->clear();
    selectText_.clear();
    orderBy_.clear();
    whereText_.clear();
    keyField_.clear();
    keyValue_.clear();
    tableName_.clear();
    owner_ = nullptr;
    const std::string upperClass = plat::AnsiUpperCase(className);
    const std::string upperTable = plat::AnsiUpperCase(plat::Trim(tableName));
    for (const TVusk_SearchInfoItem& item : SearchInfoItems()) {
        const bool named = plat::AnsiUpperCase(item.FormClassName) == upperClass ||
                           plat::AnsiUpperCase(item.TableName) == upperTable;
        if (!named || item.SearchMode != mode_)
            continue;
        const std::string itemClass = plat::AnsiUpperCase(item.FormClassName);
        regSuffix_ = itemClass + "/" + item.KeyField;
        tableName_ = plat::AnsiUpperCase(item.TableName);
        keyFields_ = SplitCommas(item.SearchFields);
        keyCaptions_ = SplitCommas(item.SearchCaptions);
        likeFlags_ = SplitCommas(item.LikeFlags);
        resultFields_ = SplitCommas(item.ResultFields);
        resultCaptions_ = SplitCommas(item.ResultCaptions);
        selectText_ = item.SelectFormat;
        const size_t at = selectText_.find("%s");
        if (at != std::string::npos)
            selectText_.replace(at, 2, item.ResultFields);
        orderBy_ = item.OrderBy;
        keyField_ = item.KeyField;
        btnDodaj->hide();
        owner_ = FirstChildWindowOfClass(itemClass);
        return;
    }
}

void TfSearch::FillKeyGrid()
{
    StrGrid->clearContents();
    StrGrid->setRowCount(static_cast<int>(keyFields_.size()));
    const QFontMetrics metrics(StrGrid->font());
    int widest = 0;
    for (int row = 0; row < StrGrid->rowCount(); ++row) {
        const QString caption = QString::fromStdString(At(keyCaptions_, static_cast<size_t>(row)));
        auto* captionItem = new QTableWidgetItem(caption);
        captionItem->setFlags(Qt::ItemIsEnabled);
        captionItem->setBackground(kCaptionColumnColor);
        captionItem->setForeground(Qt::black);
        StrGrid->setItem(row, 0, captionItem);
        auto* valueItem = new QTableWidgetItem();
        valueItem->setBackground(Qt::white);
        valueItem->setForeground(Qt::black);
        StrGrid->setItem(row, 1, valueItem);
        StrGrid->setRowHeight(row, kRowHeight);
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    }
    StrGrid->setColumnWidth(0, widest + 8);
    StrGrid->setColumnWidth(1, std::max(20, StrGrid->width() - StrGrid->columnWidth(0) - 6));
}

void TfSearch::SetKeyValue(int row, const std::string& value)
{
    if (QTableWidgetItem* item = StrGrid->item(row, 1))
        item->setText(QString::fromStdString(value));
}

std::string TfSearch::KeyValue(int row) const
{
    QTableWidgetItem* item = StrGrid->item(row, 1);
    return item ? item->text().toStdString() : std::string();
}

// A value being typed into a key cell stays in the cell's editor until the editor closes, after
// the key that started the search (Enter there, Alt+1): the grid takes it in first, so the search
// is made with what the user sees typed.
void TfSearch::TakeTypedKeyValue()
{
    QWidget* editor = QApplication::focusWidget();
    if (editor && editor != StrGrid && StrGrid->isAncestorOf(editor))
        QMetaObject::invokeMethod(StrGrid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
}

void TfSearch::RunSearch()
{
    TakeTypedKeyValue();
    QInfo->Close();
    std::vector<std::string> values;
    for (int row = 0; row < static_cast<int>(keyFields_.size()); ++row)
        values.push_back(KeyValue(row));
    const TSearchCondition condition =
        BuildSearchCondition(keyFields_, likeFlags_, values, cbTyp->isChecked(), cbInKey->isChecked());
    whereText_ = condition.Where;
    if (!whereText_.empty()) {
        QInfo->SetCommandText(SearchSqlText(selectText_, whereText_, orderBy_));
        if (plat::TParameter* unit = QInfo->Parameters().FindParam("JK"))
            unit->SetValue(session_.Unit);
        for (size_t i = 0; i < condition.Values.size(); ++i)
            QInfo->Parameters().ParamByName("K" + std::to_string(i)).SetValue(condition.Values[i]);
        try {
            QInfo->Open();
            SetStatus("Znalezionych pozycji: " + std::to_string(QInfo->RecordCount()));
        } catch (const std::exception&) {
            SetStatus("Wartość klucza została podana błędnie");
        }
        searched_ = true;
        ApplyResultCaptions();
    }
    dbGRID->viewport()->update();
    dbGRID->setFocus();
}

void TfSearch::ApplyResultCaptions()
{
    std::vector<TVuskGridColumn> columns;
    for (size_t i = 0; i < resultFields_.size(); ++i) {
        const std::string caption = At(resultCaptions_, i);
        if (QInfo->Active())
            if (plat::TField* field = QInfo->FindField(resultFields_[i]))
                field->SetDisplayLabel(caption);
        TVuskGridColumn column;
        column.FieldName = resultFields_[i];
        column.Title = caption;
        column.Visible = caption != "nie";
        columns.push_back(column);
    }
    dbGRID->SetColumns(std::move(columns));
}

void TfSearch::ChooseResult()
{
    if (searched_ && QInfo->Active()) {
        if (QInfo->Eof() && !QInfo->IsEmpty())
            QInfo->Last();
        keyValue_ = QInfo->IsEmpty() ? std::string() : QInfo->FieldByName(keyField_)->AsString();
        ReturnSearchResult(owner_, keyValue_);
    }
    Hide();
}

std::string TfSearch::Section() const
{
    return "WinPrefs\\" + Name() + regSuffix_;
}

void TfSearch::FormShow()
{
    const std::string section = Section();
    const std::string place = section + "\\" + Name();
    SetBounds(RegInt(place, "Position.Left", 8), RegInt(place, "Position.Top", 160), RegInt(place, "Width", 622),
              RegInt(place, "Height", 342));
    StrGrid->setFixedHeight(RegInt(section, "StringGridHeight", 76));
    cbTyp->setChecked(RegChecked(section, "AndOnSumFields"));
    cbInKey->setChecked(RegChecked(section, "WildCardSearch"));
    StrGrid->setColumnWidth(1, std::max(20, StrGrid->width() - StrGrid->columnWidth(0) - 6));
    raise();
    StrGrid->setFocus();
    const int row = RegInt(section, "FocusOnRow", -1);
    const int col = RegInt(section, "FocusOnCol", -1);
    if (row >= 0 && col >= 0 && row < StrGrid->rowCount() && col < StrGrid->columnCount())
        StrGrid->setCurrentCell(row, col);
}

void TfSearch::FormHide()
{
    const std::string section = Section();
    const std::string place = section + "\\" + Name();
    WriteRegString(place, "Position.Top", std::to_string(Top()));
    WriteRegString(place, "Position.Left", std::to_string(Left()));
    WriteRegString(place, "Width", std::to_string(Width()));
    WriteRegString(place, "Height", std::to_string(Height()));
    WriteRegString(section, "StringGridHeight", std::to_string(StrGrid->height()));
    WriteRegString(section, "AndOnSumFields", cbTyp->isChecked() ? "1" : "0");
    WriteRegString(section, "WildCardSearch", cbInKey->isChecked() ? "1" : "0");
    if (StrGrid->currentRow() >= 0) {
        WriteRegString(section, "FocusOnRow", std::to_string(StrGrid->currentRow()));
        WriteRegString(section, "FocusOnCol", std::to_string(StrGrid->currentColumn()));
    }
}

bool TfSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Keys typed into a cell's editor go to the editor, not to the grid.
    if (watched == StrGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            RunSearch();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Hide();
            return true;
        }
    }
    return plat::TForm::eventFilter(watched, event);
}

void TfSearch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Hide();
        return;
    }
    plat::TForm::keyPressEvent(event);
}

void TfSearch::ReturnSearchResult(QWidget* form, const std::string& key) const
{
    auto* window = qobject_cast<TTaskWindow*>(form);
    if (window && window == session_.OpenWindow(window->ClassName()))
        window->GoToSearchResult(key);
}

} // namespace app
