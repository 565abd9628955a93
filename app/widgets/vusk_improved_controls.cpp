#include "app/widgets/vusk_improved_controls.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QTimer>
#include <QValidator>
#include <QtMath>
#include <cmath>

#include "app/core/run_guarded.h"
#include "app/widgets/refused_exit.h"
#include "app/widgets/widest_number.h"
#include "platform/rtl/qt_text.h"

namespace app {

namespace {

TonePlayer& CurrentTonePlayer()
{
    static TonePlayer player;
    return player;
}

bool IsDateField(const plat::TField* f)
{
    return f && (f->DataType() == plat::TFieldType::ftDate || f->DataType() == plat::TFieldType::ftDateTime);
}


// Keys that only move the focus or modify other keys.
bool IsNavigationOrModifier(int key)
{
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Backtab: case Qt::Key_Shift: case Qt::Key_Control:
    case Qt::Key_Alt: case Qt::Key_Meta: case Qt::Key_AltGr:
        return true;
    default:
        return false;
    }
}

// A key that stands for a number's decimal separator: the keypad's decimal key, whatever text
// the keyboard layout gives it ("." or ","), and a dot of the main keyboard, which in a number
// can mean nothing else (thousands are grouped with blanks).
bool IsDecimalKey(const QKeyEvent& key)
{
    if (key.modifiers() & Qt::KeypadModifier)
        return key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma;
    return key.text() == QLatin1String(".");
}

// How many characters of the text the field does not take (none without a field).
int RefusedChars(const plat::TField* field, const QString& text)
{
    const QList<uint> chars = text.toUcs4();
    return field ? static_cast<int>(std::count_if(chars.begin(), chars.end(),
                                                   [field](uint c) { return !field->IsValidChar(c); }))
                 : 0;
}

// Keeps the characters the bound field does not take out of the edit, however they come in
// (typed, pasted, dropped): a change may not add one. What the edit was given to show is left
// alone (a number's display text groups its thousands with blanks), and so is whatever the
// clerk does to take such characters out.
class FieldTextValidator : public QValidator {
public:
    FieldTextValidator(const TVuskFieldDataLink& link, QLineEdit& edit) : QValidator(&edit), link_(link)
    {
        connect(&edit, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }

    State validate(QString& input, int&) const override
    {
        return RefusedChars(link_.Field(), input) > RefusedChars(link_.Field(), shown_) ? Invalid : Acceptable;
    }

private:
    const TVuskFieldDataLink& link_;
    QString shown_;
};

const QDate kDayZero(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

QDateTime ToQDateTime(plat::TDateTime dt)
{
    const double days = std::trunc(dt);
    const qint64 ms = std::llround(std::fabs(dt - days) * kMsPerDay);
    return QDateTime(kDayZero.addDays(static_cast<qint64>(days)), QTime(0, 0)).addMSecs(ms);
}

plat::TDateTime FromQDateTime(const QDateTime& q)
{
    const double days = static_cast<double>(kDayZero.daysTo(q.date()));
    const double time = static_cast<double>(q.time().msecsSinceStartOfDay()) / kMsPerDay;
    return days >= 0 ? days + time : days - time;
}

} // namespace

// ================================================================ clearing signal

const std::vector<Tone>& ClearSignalTones()
{
    static const std::vector<Tone> tones = {{3000, 30}, {5000, 30}, {3000, 30}};
    return tones;
}

void PlayClearSignal()
{
    if (CurrentTonePlayer())
        CurrentTonePlayer()(ClearSignalTones());
    else
        QApplication::beep();
}

TonePlayer SetTonePlayer(TonePlayer player)
{
    TonePlayer old = std::move(CurrentTonePlayer());
    CurrentTonePlayer() = std::move(player);
    return old;
}

// ================================================================ TVusk_DBEdit

TVusk_DBEdit::TVusk_DBEdit(QWidget* parent) : QLineEdit(parent)
{
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnEditingChange = [this] { UpdateReadOnly(); };
    link_.OnActiveChange = [this] { UpdateReadOnly(); };
    link_.OnUpdateData = [this] { WriteField(); };
    connect(this, &QLineEdit::textEdited, this, [this] { link_.SetModified(); });
    setValidator(new FieldTextValidator(link_, *this));
    UpdateReadOnly();
}

void TVusk_DBEdit::SetReadOnly(bool v)
{
    readOnly_ = v;
    link_.SetReadOnly(v);
    UpdateReadOnly();
}

void TVusk_DBEdit::UpdateReadOnly()
{
    QLineEdit::setReadOnly(readOnly_ || (link_.DataSource() && !link_.CanModify()));
}

void TVusk_DBEdit::ShowField()
{
    UpdateReadOnly();
    UpdateWidest();
    plat::TField* f = link_.Field();
    if (!f) {
        if (!text().isEmpty())
            setText(QString());
        return;
    }
    // The edit format while the user can change the value here, the display format otherwise.
    // An unchanged text is left alone, so the caret stays where the user put it.
    const QString shown = plat::ToQString(hasFocus() && link_.CanModify() ? f->Text() : f->DisplayText());
    if (shown != text())
        setText(shown);
}

void TVusk_DBEdit::UpdateWidest()
{
    QString widest;
    if (const plat::TField* f = link_.Field())
        for (const std::string* format : {&f->DisplayFormat(), &f->EditFormat()}) {
            const QString text = QString::fromStdString(WidestNumberText(*f, *format));
            if (WidthFor(text) > WidthFor(widest))
                widest = text;
        }
    if (widest != widest_) {
        widest_ = widest;
        updateGeometry();
    }
}

int TVusk_DBEdit::WidthFor(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The text is laid out in fractions of a pixel between the text margins, with two pixels
    // kept on each side.
    const QMargins margins = textMargins();
    const int contents = qCeil(QFontMetricsF(font()).horizontalAdvance(text)) + 4 + margins.left() + margins.right();
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(contents, fontMetrics().height()), this).width();
}

QSize TVusk_DBEdit::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    size.setWidth(std::max(size.width(), WidthFor(widest_)));
    return size;
}

QSize TVusk_DBEdit::minimumSizeHint() const
{
    QSize size = QLineEdit::minimumSizeHint();
    size.setWidth(std::max(size.width(), WidthFor(widest_)));
    return size;
}

void TVusk_DBEdit::WriteField()
{
    if (plat::TField* f = link_.Field())
        f->SetText(text().toStdString());
}

QString TVusk_DBEdit::Cased(const QString& typed) const
{
    QString s = typed;
    if (charCase_ == ecUpperCase)
        s = s.toUpper();
    else if (charCase_ == ecLowerCase)
        s = s.toLower();
    const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    if (ucase1st_ && selStart == 0)
        s = s.toUpper();
    return s;
}

void TVusk_DBEdit::keyPressEvent(QKeyEvent* event)
{
    // The keypad's decimal key, and a dot, type a number's decimal separator, the one of the
    // format settings, whatever the keyboard layout gives for them: a clerk's "12.34" is never
    // taken as 1234.
    if (IsDecimalKey(*event) && link_.Field() && link_.Field()->IsNumeric()) {
        const QString separator(QChar::fromLatin1(plat::FormatSettings().DecimalSeparator));
        if (event->text() != separator) {
            QKeyEvent typed(event->type(), event->key(), event->modifiers(), separator, event->isAutoRepeat(),
                            static_cast<ushort>(event->count()));
            keyPressEvent(&typed);
            event->setAccepted(typed.isAccepted());
            return;
        }
    }
    if (event->key() == Qt::Key_Escape && link_.Modified()) {
        link_.Reset();
        selectAll();
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint();
    // A character typed that the field does not take (a letter in a number) is refused with the
    // bell; a key with Ctrl, Alt or Meta types nothing here (Ctrl+V pastes).
    const bool typing = printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing && RefusedChars(link_.Field(), typed) > 0) {
        QApplication::beep();
        event->accept();
        return;
    }
    const bool changesText = printable || event->key() == Qt::Key_Delete ||
                             event->key() == Qt::Key_Backspace || event->matches(QKeySequence::Paste) ||
                             event->matches(QKeySequence::Cut);
    if (changesText && link_.Field()) {
        if (readOnly_ || !link_.CanModify()) {
            event->accept();
            return;
        }
        bool editing = false;
        RunGuarded(this, [&] { editing = link_.Edit(); });
        if (!editing) {
            event->accept();
            return;
        }
    }
    if (printable) {
        const QString cased = Cased(typed);
        if (cased != typed) {
            QKeyEvent replaced(event->type(), event->key(), event->modifiers(), cased,
                               event->isAutoRepeat(), static_cast<ushort>(event->count()));
            QLineEdit::keyPressEvent(&replaced);
            event->setAccepted(replaced.isAccepted());
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TVusk_DBEdit::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    if (event->isAutoRepeat() || event->key() != Qt::Key_Delete || !nullOnDelete_ || readOnly_)
        return;
    plat::TField* f = link_.Field();
    if (!IsDateField(f))
        return;
    RunGuarded(this, [&] {
        if (link_.Edit()) {
            f->Clear();
            PlayClearSignal();
        }
    });
}

void TVusk_DBEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!link_.Modified())
        ShowField();
}

void TVusk_DBEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (link_.Modified() && link_.Editing()) {
        // A value the field refuses stays in the edit, and so does the focus; the message goes
        // to the error handler.
        bool taken = false;
        RunGuarded(this, [&] {
            link_.UpdateRecord();
            taken = true;
        });
        if (!taken)
            KeepFocusAfterRefusal(*this, event->reason());
    }
    if (!link_.Modified())
        ShowField();
}

// ================================================================ TVusk_DBLookupComboBox

class TVusk_DBLookupComboBox::ListLink : public plat::TDataLink {
public:
    explicit ListLink(TVusk_DBLookupComboBox& combo) : combo_(combo) {}

protected:
    void ActiveChanged() override { combo_.RefreshList(); }
    void DataSetChanged() override { combo_.RefreshList(); }
    void LayoutChanged() override { combo_.RefreshList(); }
    void DataSetScrolled(int) override {}

private:
    TVusk_DBLookupComboBox& combo_;
};

TVusk_DBLookupComboBox::TVusk_DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), listLink_(std::make_unique<ListLink>(*this))
{
    model_ = new QStandardItemModel(this);
    // One line per row; the list's columns take their contents' width and the last one fills
    // the rest of the drop-down.
    auto* view = new QTableView(this);
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    setModel(model_);
    setView(view);
    setModelColumn(0);
    link_.OnDataChange = [this] {
        keyValue_ = link_.Field() ? link_.Field()->Value() : plat::Null();
        ShowKey();
    };
    connect(this, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { RunGuarded(this, [&] { Choose(index); }); });
}

TVusk_DBLookupComboBox::~TVusk_DBLookupComboBox()
{
    listLink_->SetDataSource(nullptr);
}

plat::TDataSource* TVusk_DBLookupComboBox::ListSource() const { return listLink_->DataSource(); }

void TVusk_DBLookupComboBox::SetListSource(plat::TDataSource* source)
{
    listLink_->SetDataSource(source);
    RefreshList();
}

void TVusk_DBLookupComboBox::SetKeyField(const std::string& name)
{
    keyField_ = name;
    RefreshList();
}

void TVusk_DBLookupComboBox::SetListField(const std::string& names)
{
    listField_ = names;
    RefreshList();
}

void TVusk_DBLookupComboBox::RefreshList()
{
    if (filling_)
        return;
    filling_ = true;
    model_->clear();
    keys_.clear();
    plat::TDataSource* src = listLink_->DataSource();
    plat::TDataSet* ds = src ? src->DataSet() : nullptr;
    plat::TField* key = ds && ds->Active() && !keyField_.empty() ? ds->FindField(keyField_) : nullptr;
    if (key) {
        std::vector<plat::TField*> shown;
        for (const QString& name : plat::ToQString(listField_).split(';', Qt::SkipEmptyParts))
            if (plat::TField* f = ds->FindField(name.trimmed().toStdString()))
                shown.push_back(f);
        if (shown.empty())
            shown.push_back(key);
        const int count = ds->RecordCount();
        for (int r = 1; r <= count; ++r) {
            QList<QStandardItem*> row;
            ds->ReadRecord(r, [&] {
                keys_.push_back(key->Value());
                for (plat::TField* f : shown)
                    row.append(new QStandardItem(plat::ToQString(f->DisplayText())));
            });
            model_->appendRow(row);
        }
    }
    filling_ = false;
    ShowKey();
}

int TVusk_DBLookupComboBox::IndexOfKey(const plat::Variant& key) const
{
    if (key.IsNull() || key.IsEmpty())
        return -1;
    const std::string wanted = plat::TrimRight(plat::VarToStr(key));
    for (size_t i = 0; i < keys_.size(); ++i)
        if (!keys_[i].IsNull() && plat::TrimRight(plat::VarToStr(keys_[i])) == wanted)
            return static_cast<int>(i);
    return -1;
}

void TVusk_DBLookupComboBox::showPopup()
{
    // The drop-down is at least as wide as its columns need.
    auto* table = static_cast<QTableView*>(view());
    const QFontMetrics metrics = table->fontMetrics();
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 8;
    int needed = table->frameWidth() * 2;
    for (int c = 0; c < model_->columnCount(); ++c) {
        int column = 0;
        for (int r = 0; r < model_->rowCount(); ++r)
            column = std::max(column, metrics.horizontalAdvance(model_->index(r, c).data().toString()));
        needed += column + padding;
    }
    if (model_->rowCount() > maxVisibleItems())
        needed += table->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    table->setMinimumWidth(std::max(width(), needed));
    QComboBox::showPopup();
}

void TVusk_DBLookupComboBox::ShowKey()
{
    setCurrentIndex(IndexOfKey(keyValue_));
}

void TVusk_DBLookupComboBox::SetKeyValue(const plat::Variant& key)
{
    keyValue_ = key;
    ShowKey();
}

void TVusk_DBLookupComboBox::Choose(int index)
{
    if (index < 0 || index >= static_cast<int>(keys_.size()))
        return;
    if (plat::TField* f = link_.Field()) {
        if (!link_.CanModify() || !link_.Edit()) {
            ShowKey();
            return;
        }
        f->SetValue(keys_[static_cast<size_t>(index)]);
    } else {
        SetKeyValue(keys_[static_cast<size_t>(index)]);
    }
    if (OnClick)
        OnClick(this);
}

void TVusk_DBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    QComboBox::keyPressEvent(event);
    if (event->key() != Qt::Key_Delete)
        return;
    RunGuarded(this, [&] {
        SetKeyValue(plat::Null());
        if (plat::TField* f = link_.Field())
            if (link_.CanModify() && link_.Edit())
                f->Clear();
        PlayClearSignal();
        if (OnClick)
            OnClick(this);
    });
}

// ================================================================ TVusk_DateTime

QString QtDateTimeFormat(const std::string& picture)
{
    const plat::TFormatSettings& fs = plat::FormatSettings();
    QString out;
    bool afterHour = false;
    size_t i = 0;
    while (i < picture.size()) {
        const char c = picture[i];
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t run = 1;
        while (i + run < picture.size() &&
               std::tolower(static_cast<unsigned char>(picture[i + run])) == lower)
            ++run;
        const int n = static_cast<int>(run);
        switch (lower) {
        case 'd': out += QString(n, 'd'); afterHour = false; break;
        case 'y': out += QString(n >= 3 ? 4 : 2, 'y'); afterHour = false; break;
        case 'h': out += QString(std::min(n, 2), 'H'); afterHour = true; break;
        case 'n': out += QString(std::min(n, 2), 'm'); afterHour = false; break;
        case 'm': out += afterHour ? QString(std::min(n, 2), 'm') : QString(std::min(n, 4), 'M');
                  afterHour = false; break;
        case 's': out += QString(std::min(n, 2), 's'); break;
        case 'z': out += QString(n >= 3 ? 3 : 1, 'z'); break;
        case '/': out += QString(n, QChar(fs.DateSeparator)); break;
        case ':': out += QString(n, QChar(fs.TimeSeparator)); break;
        default:
            if (std::isalpha(static_cast<unsigned char>(c)))
                out += "'" + QString::fromStdString(picture.substr(i, run)) + "'";
            else
                out += QString::fromStdString(picture.substr(i, run));
            break;
        }
        i += run;
    }
    return out;
}

TVusk_DateTime::TVusk_DateTime(QWidget* parent) : QWidget(parent)
{
    resize(121, 21);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("Edit");
    picker_ = new QDateTimeEdit(this);
    picker_->setObjectName("Picker");
    picker_->setMinimumDateTime(QDateTime(QDate(100, 1, 1), QTime(0, 0)));
    picker_->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    picker_->setCalendarPopup(true);
    edit_->installEventFilter(this);
    picker_->installEventFilter(this);
    connect(picker_, &QDateTimeEdit::dateTimeChanged, this, [this] { Changed(); });
    if (QCalendarWidget* cal = picker_->calendarWidget())
        connect(cal, &QCalendarWidget::clicked, this, [this] {
            // A date chosen whole ends what was being typed.
            DropTyping();
            QTimer::singleShot(0, this, [this] { ToFirstSection(); });
        });
    ApplyFormat();
    FitInner();
    hasValue_ = true;
    edit_->hide();
    EnableInner();
}

void TVusk_DateTime::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TVusk_DateTime::EnableInner()
{
    edit_->setEnabled(isEnabled() && !edit_->isHidden());
    picker_->setEnabled(isEnabled() && !picker_->isHidden());
}

void TVusk_DateTime::SetHasValue(bool hasValue)
{
    const bool hadFocus = edit_->hasFocus() || picker_->hasFocus();
    DropTyping();
    hasValue_ = hasValue;
    edit_->setVisible(!hasValue);
    picker_->setVisible(hasValue);
    EnableInner();
    edit_->clear();
    if (hadFocus)
        FocusInner();
    Changed();
}

void TVusk_DateTime::FocusInner()
{
    if (!isEnabled())
        return;
    if (picker_->isEnabled() && !picker_->isHidden()) {
        picker_->setFocus();
        ToFirstSection();
    }
    if (edit_->isEnabled() && !edit_->isHidden())
        edit_->setFocus();
}

void TVusk_DateTime::ToFirstSection()
{
    if (picker_->sectionCount() > 0)
        picker_->setCurrentSectionIndex(0);
}

plat::TDateTime TVusk_DateTime::Date() const { return FromQDateTime(picker_->dateTime()); }
plat::TDateTime TVusk_DateTime::Time() const { return FromQDateTime(picker_->dateTime()); }

void TVusk_DateTime::SetDate(plat::TDateTime date)
{
    DropTyping();
    const QDateTime current = picker_->dateTime();
    picker_->setDateTime(QDateTime(ToQDateTime(date).date(), current.time()));
    Changed();
}

void TVusk_DateTime::SetTime(plat::TDateTime time)
{
    const QDateTime current = picker_->dateTime();
    picker_->setDateTime(QDateTime(current.date(), ToQDateTime(time).time()));
    Changed();
}

plat::TDateTime TVusk_DateTime::MinDate() const { return FromQDateTime(picker_->minimumDateTime()); }
void TVusk_DateTime::SetMinDate(plat::TDateTime date) { picker_->setMinimumDateTime(ToQDateTime(date)); }
plat::TDateTime TVusk_DateTime::MaxDate() const { return FromQDateTime(picker_->maximumDateTime()); }
void TVusk_DateTime::SetMaxDate(plat::TDateTime date) { picker_->setMaximumDateTime(ToQDateTime(date)); }

void TVusk_DateTime::SetKind(TDateTimeKind kind)
{
    kind_ = kind;
    ApplyFormat();
}

void TVusk_DateTime::SetDateFormat(TDTDateFormat format)
{
    dateFormat_ = format;
    ApplyFormat();
}

void TVusk_DateTime::SetDateMode(TDTDateMode mode)
{
    dateMode_ = mode;
    picker_->setCalendarPopup(mode == dmComboBox && kind_ == dtkDate);
}

void TVusk_DateTime::ApplyFormat()
{
    const plat::TFormatSettings& fs = plat::FormatSettings();
    if (kind_ == dtkTime)
        picker_->setDisplayFormat(QtDateTimeFormat(fs.LongTimeFormat));
    else
        picker_->setDisplayFormat(QtDateTimeFormat(dateFormat_ == dfLong ? fs.LongDateFormat : fs.ShortDateFormat));
    picker_->setCalendarPopup(dateMode_ == dmComboBox && kind_ == dtkDate);
}

QColor TVusk_DateTime::Color() const { return picker_->palette().color(QPalette::Base); }

void TVusk_DateTime::SetColor(const QColor& color)
{
    for (QWidget* w : {static_cast<QWidget*>(picker_), static_cast<QWidget*>(edit_)}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, color);
        w->setPalette(pal);
    }
}

std::string TVusk_DateTime::ValueAsString() const
{
    if (!hasValue_)
        return {};
    return kind_ == dtkDate ? plat::DateToStr(Date()) : plat::TimeToStr(Time());
}

void TVusk_DateTime::SetValueAsString(const std::string& text)
{
    if (plat::Trim(text).empty()) {
        SetHasValue(false);
    } else {
        if (!hasValue_)
            SetHasValue(true);
        if (kind_ == dtkDate)
            SetDate(plat::StrToDate(text));
        else
            SetTime(plat::StrToTime(text));
    }
    Changed();
}

plat::Variant TVusk_DateTime::ValueAsVariant() const
{
    if (!hasValue_)
        return kind_ == dtkDate ? plat::Null() : plat::Variant(std::string());
    return plat::Variant(ValueAsString());
}

void TVusk_DateTime::SetValueAsVariant(const plat::Variant& value)
{
    if (value.IsNull()) {
        SetHasValue(false);
    } else {
        if (!hasValue_)
            SetHasValue(true);
        try {
            const plat::TDateTime dt = value.AsDate();
            if (kind_ == dtkDate)
                SetDate(dt);
            else
                SetTime(dt);
        } catch (const plat::Exception&) {
            // Not a date: the picker keeps its value.
        }
    }
    Changed();
}

// ---- typing a date

namespace {

bool IsDateSeparator(QChar c)
{
    return c == '-' || c == '.' || c == '/' || c == ',' || c == ' ' || c == QChar(plat::FormatSettings().DateSeparator);
}

// The digits a section holds when full (0: a section not typed digit by digit).
int SectionDigits(QDateTimeEdit::Section section, const QString& format)
{
    switch (section) {
    case QDateTimeEdit::DaySection: return 2;
    case QDateTimeEdit::MonthSection: return format.contains("MMM") ? 0 : 2;
    case QDateTimeEdit::YearSection: return format.contains("yyyy") ? 4 : 2;
    default: return 0;
    }
}

// A year of one or two digits, within the century window of the format settings.
int FullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    const int now = QDate::currentDate().year();
    const int pivot = now - plat::FormatSettings().TwoDigitYearCenturyWindow;
    int full = pivot - pivot % 100 + year;
    if (full < pivot)
        full += 100;
    return full;
}

// Keys that leave the box or take the date shown as it is: the date typed must exist by then.
bool EndsTypedDate(int key)
{
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Tab: case Qt::Key_Backtab:
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

// A date as the box shows it with a day its month may not have ("31-04-2024").
QString DateText(const QString& format, int day, const QDate& monthOf)
{
    QString picture = format;
    picture.replace("dd", "'" + QString::number(day).rightJustified(2, '0') + "'");
    return QLocale::c().toString(monthOf, picture);
}

} // namespace

bool TVusk_DateTime::TypeDateKey(const QKeyEvent& key)
{
    if (kind_ != dtkDate)
        return false;
    if (EndsTypedDate(key.key()) && !EndTyping())
        return true;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key.key() == Qt::Key_Home) {
        FinishTyping();
        picker_->setCurrentSectionIndex(0);
        return true;
    }
    const QString text = key.text();
    const QChar c = text.size() == 1 ? text[0] : QChar();
    if (c.isDigit()) {
        TypeDigit(SectionToType(), c);
        return true;
    }
    if (!c.isNull() && IsDateSeparator(c)) {
        const int section = SectionToType();
        const bool swallow = movedOn_ && typed_.isEmpty();
        FinishTyping();
        if (!swallow)
            NextSection(section);
        return true;
    }
    // Any other key ends the section being typed and does its own work.
    FinishTyping();
    return false;
}

// The section under the caret, or where a selection starts (a selection over the whole date is
// typed from its first section).
int TVusk_DateTime::SectionToType() const
{
    auto* line = picker_->findChild<QLineEdit*>();
    if (line && line->hasSelectedText() && line->selectedText().size() > picker_->sectionText(picker_->currentSection()).size()) {
        line->setCursorPosition(line->selectionStart());
        picker_->setCurrentSectionIndex(picker_->currentSectionIndex());
    }
    return picker_->currentSectionIndex();
}

void TVusk_DateTime::TypeDigit(int section, QChar digit)
{
    const QDateTimeEdit::Section kind = picker_->sectionAt(section);
    const int full = SectionDigits(kind, picker_->displayFormat());
    if (full == 0)
        return;
    if (section != typedSection_) {
        typedSection_ = section;
        typed_.clear();
    }
    if (!typingFrom_) {
        // The day shown is the day wanted until another is typed.
        typingFrom_ = picker_->date();
        wantedDay_ = typingFrom_->day();
    }
    typed_ += digit;
    movedOn_ = false;
    const int value = typed_.toInt();
    const int limit = kind == QDateTimeEdit::DaySection ? 31 : kind == QDateTimeEdit::MonthSection ? 12 : 9999;
    if (kind != QDateTimeEdit::YearSection) {
        if (value > limit || (typed_.size() == full && value == 0)) {
            // No day or month starts so: the last digit starts the section again.
            typed_ = QString(digit);
            const int again = typed_.toInt();
            if (again != 0)
                SetPart(section, again);
        } else if (value != 0) {
            SetPart(section, value);
        }
        // Full, or no second digit could follow ("4" as a day, "2" as a month).
        if (typed_.size() == full || typed_.toInt() * 10 > limit)
            SectionTyped(section);
        return;
    }
    if (typed_.size() == full) {
        FinishTyping();
        SectionTyped(section);
    }
}

// The section is full: the caret moves on; after the last one the date is typed whole.
void TVusk_DateTime::SectionTyped(int section)
{
    NextSection(section);
    movedOn_ = true;
    if (section + 1 >= picker_->sectionCount())
        EndTyping();
}

// The date typed must exist: a day its month does not have (31-04, 29-02 of 2023) was shown
// cut to the month's last day while the typing went on. Such a date is refused as the register
// refuses it everywhere (the error handler's message for a text that is no date), and the box
// goes back to the date it showed before, with the caret in the day.
bool TVusk_DateTime::EndTyping()
{
    FinishTyping();
    if (!typingFrom_)
        return true;
    const QDate shown = picker_->date();
    const int day = wantedDay_;
    const QDate before = *typingFrom_;
    DropTyping();
    if (day <= shown.day())
        return true;
    picker_->setDateTime(QDateTime(before, picker_->time()));
    ToFirstSection();
    // The refusal is the conversion's own: the text typed is no date, and the error handler says
    // so as it does for any field given such a text.
    const std::string typed = DateText(picker_->displayFormat(), day, shown).toStdString();
    RunGuarded(this, [&] { (void)plat::StrToDate(typed); });
    return false;
}

void TVusk_DateTime::DropTyping()
{
    typingFrom_.reset();
    wantedDay_ = 0;
}

void TVusk_DateTime::NextSection(int section)
{
    typedSection_ = -1;
    typed_.clear();
    if (section + 1 < picker_->sectionCount())
        picker_->setCurrentSectionIndex(section + 1);
    else
        picker_->setCurrentSectionIndex(section);
}

// A year typed in part is taken when the typing of its section ends.
void TVusk_DateTime::FinishTyping()
{
    if (typedSection_ >= 0 && !typed_.isEmpty() && picker_->sectionAt(typedSection_) == QDateTimeEdit::YearSection) {
        const int year = FullYear(typed_.toInt(), static_cast<int>(typed_.size()));
        if (year >= 100)
            SetPart(typedSection_, year);
    }
    typedSection_ = -1;
    typed_.clear();
    movedOn_ = false;
}

void TVusk_DateTime::SetPart(int section, int value)
{
    const QDate current = picker_->date();
    int year = current.year(), month = current.month();
    int day = wantedDay_ > 0 ? wantedDay_ : current.day();
    switch (picker_->sectionAt(section)) {
    case QDateTimeEdit::DaySection: day = wantedDay_ = value; break;
    case QDateTimeEdit::MonthSection: month = value; break;
    case QDateTimeEdit::YearSection: year = value; break;
    default: return;
    }
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    const QDate date(year, month, std::min(day, first.daysInMonth()));
    picker_->setDateTime(QDateTime(date, picker_->time()));
    picker_->setCurrentSectionIndex(section);
}

bool TVusk_DateTime::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picker_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn)) {
        // The focus going to or coming from another control ends a date being typed; a pop-up
        // (the calendar) or another window (a message) leaves the typing as it is.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const bool otherControl = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
        if (event->type() == QEvent::FocusIn) {
            if (otherControl)
                DropTyping();
        } else if (otherControl) {
            // A refused date keeps the box: the click that took the focus presses nothing.
            if (!EndTyping())
                KeepFocusAfterRefusal(*picker_, reason);
        } else {
            FinishTyping();
        }
    }
    // A click in the box while a date is being typed goes on with it (to another part).
    if (watched == picker_ && event->type() == QEvent::MouseButtonPress && !typingFrom_)
        DropTyping();
    // An Alt letter presses a button or opens a menu as a click does: it ends the date being typed,
    // and a refused date keeps it from doing anything.
    if (watched == picker_ && event->type() == QEvent::ShortcutOverride && typingFrom_ &&
        (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier) &&
        !IsNavigationOrModifier(static_cast<QKeyEvent*>(event)->key()) && !EndTyping()) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == picker_ && key != Qt::Key_Delete && TypeDateKey(*static_cast<QKeyEvent*>(event)))
            return true;
        if (watched == picker_ && key == Qt::Key_Delete) {
            SetHasValue(false);
            PlayClearSignal();
            return true;
        }
        if (watched == edit_ && key != Qt::Key_Delete && !IsNavigationOrModifier(key)) {
            SetHasValue(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TVusk_DateTime::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitInner();
    update();
}

void TVusk_DateTime::FitInner()
{
    edit_->setGeometry(0, 0, width(), height());
    picker_->setGeometry(0, 0, width(), height());
}

void TVusk_DateTime::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        EnableInner();
}

} // namespace app
