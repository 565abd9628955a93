#pragma once
// The register's data-aware controls: TVusk_DBEdit, an edit bound to one field that capitalises
// the first letter and lets the Delete key empty a date field; TVusk_DBLookupComboBox, a lookup
// combo bound to a key field that the Delete key clears to NULL; and TVusk_DateTime, a date or
// time picker that can also hold no value at all. Every clearing by the Delete key is confirmed
// by a short signal.
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/vusk_field_link.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/variant.h"

class QDateTimeEdit;
class QKeyEvent;
class QStandardItemModel;

namespace app {

// The three tones of the clearing signal: frequency in Hz and duration in milliseconds.
struct Tone {
    int frequency;
    int milliseconds;
};
const std::vector<Tone>& ClearSignalTones();
// Plays the clearing signal through the tone player (the default one rings the system bell,
// as this platform has no tone call).
void PlayClearSignal();
// Replaces the tone player (null restores the default); returns the previous one.
using TonePlayer = std::function<void(const std::vector<Tone>&)>;
TonePlayer SetTonePlayer(TonePlayer player);

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A data-aware edit. It shows the field's text (the edit format while it has the focus in an
// editable record, the display format otherwise), puts the dataset into edit mode when the user
// types, and writes the text into the field when the record is saved or the edit loses the
// focus; Escape gives back the field's value. A read-only field or dataset makes it read-only.
// It takes only the characters its field takes (a number's digits, signs and decimal
// separator), and the keypad's decimal key types a number's decimal separator.
class TVusk_DBEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool UCase1stLetter READ UCase1stLetter WRITE SetUCase1stLetter)
    Q_PROPERTY(bool NullFieldOnDeleteKey READ NullFieldOnDeleteKey WRITE SetNullFieldOnDeleteKey)

public:
    explicit TVusk_DBEdit(QWidget* parent = nullptr);

    plat::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(plat::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    plat::TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c) { charCase_ = c; }

    // Both are on in every window of the register.
    bool UCase1stLetter() const { return ucase1st_; }
    void SetUCase1stLetter(bool v) { ucase1st_ = v; }
    bool NullFieldOnDeleteKey() const { return nullOnDelete_; }
    void SetNullFieldOnDeleteKey(bool v) { nullOnDelete_ = v; }

    // Wide enough, at the least, for the largest amount the field's display and edit formats
    // show, so that a layout short of room never cuts a digit of an amount.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void WriteField();
    void UpdateReadOnly();
    QString Cased(const QString& typed) const;
    // The field's widest amount (widest_) taken again; the layout hears of a change.
    void UpdateWidest();
    // The width the edit needs to show the text whole.
    int WidthFor(const QString& text) const;

    TVuskFieldDataLink link_;
    TEditCharCase charCase_ = ecNormal;
    bool readOnly_ = false;
    bool ucase1st_ = true;
    bool nullOnDelete_ = true;
    QString widest_;
};

// A lookup combo: the list comes from ListSource's dataset (KeyField is written into DataField
// of DataSource, ListField's fields, separated by ";", are shown in the list, the first one in
// the closed combo). Choosing an item puts the dataset into edit mode and sets the key field;
// Delete clears it to NULL. OnClick fires after every choice and after a clearing.
class TVusk_DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TVusk_DBLookupComboBox(QWidget* parent = nullptr);
    ~TVusk_DBLookupComboBox() override;

    plat::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(plat::TDataSource* source) { link_.SetDataSource(source); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(const std::string& name) { link_.SetFieldName(name); }
    plat::TField* Field() const { return link_.Field(); }
    plat::TDataSource* ListSource() const;
    void SetListSource(plat::TDataSource* source);
    const std::string& KeyField() const { return keyField_; }
    void SetKeyField(const std::string& name);
    const std::string& ListField() const { return listField_; }
    void SetListField(const std::string& names);

    // The key of the item shown (Null for none).
    const plat::Variant& KeyValue() const { return keyValue_; }
    void SetKeyValue(const plat::Variant& key);
    // Re-reads the list from the list dataset.
    void RefreshList();

    std::function<void(TVusk_DBLookupComboBox* sender)> OnClick;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class ListLink;
    void Choose(int index);
    void ShowKey();
    int IndexOfKey(const plat::Variant& key) const;

    TVuskFieldDataLink link_;
    std::unique_ptr<ListLink> listLink_;
    QStandardItemModel* model_ = nullptr;
    std::vector<plat::Variant> keys_;
    std::string keyField_;
    std::string listField_;
    plat::Variant keyValue_ = plat::Null();
    bool filling_ = false;
};

enum TDateTimeKind { dtkDate, dtkTime };
enum TDTDateFormat { dfShort, dfLong };
enum TDTDateMode { dmComboBox, dmUpDown };

// A date or time picker that may hold no value: an empty edit stands in for the picker while
// there is no value. Delete in the picker empties it (with the clearing signal); typing into the
// empty edit brings the picker back. A date typed with a day its month does not have is
// refused, never cut to the month's last day.
class TVusk_DateTime : public QWidget {
    Q_OBJECT
public:
    explicit TVusk_DateTime(QWidget* parent = nullptr);

    bool HasValue() const { return hasValue_; }
    void SetHasValue(bool hasValue);

    // The picker's value: Date keeps the time of day, Time keeps the date.
    plat::TDateTime Date() const;
    void SetDate(plat::TDateTime date);
    plat::TDateTime Time() const;
    void SetTime(plat::TDateTime time);
    plat::TDateTime MinDate() const;
    void SetMinDate(plat::TDateTime date);
    plat::TDateTime MaxDate() const;
    void SetMaxDate(plat::TDateTime date);
    TDateTimeKind Kind() const { return kind_; }
    void SetKind(TDateTimeKind kind);
    TDTDateFormat DateFormat() const { return dateFormat_; }
    void SetDateFormat(TDTDateFormat format);
    TDTDateMode DateMode() const { return dateMode_; }
    void SetDateMode(TDTDateMode mode);
    QColor Color() const;
    void SetColor(const QColor& color);

    std::string ValueAsString() const;
    void SetValueAsString(const std::string& text);
    plat::Variant ValueAsVariant() const;
    void SetValueAsVariant(const plat::Variant& value);

    // Puts the focus on the shown inner control (the picker on its first section).
    void FocusInner();

    QLineEdit* Edit() const { return edit_; }
    QDateTimeEdit* Picker() const { return picker_; }

    std::function<void(TVusk_DateTime* sender)> OnChange;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Typing a date over the picker, section by section: digits fill the section under the
    // caret (replacing what it held) and move on when it is full; a separator moves on; Home
    // goes back to the first section. Returns whether the key was taken.
    bool TypeDateKey(const QKeyEvent& key);
    int SectionToType() const;
    void TypeDigit(int section, QChar digit);
    void SectionTyped(int section);
    void NextSection(int section);
    void FinishTyping();
    // The end of typing a date (the last part full, a key that leaves or takes the date, the
    // focus gone): false when the typed day does not exist in its month and year, which is
    // refused.
    bool EndTyping();
    void DropTyping();
    void SetPart(int section, int value);

    void Changed();
    void ApplyFormat();
    void ToFirstSection();
    void EnableInner();
    void FitInner();

    QLineEdit* edit_ = nullptr;
    QDateTimeEdit* picker_ = nullptr;
    TDateTimeKind kind_ = dtkDate;
    TDTDateFormat dateFormat_ = dfShort;
    TDTDateMode dateMode_ = dmComboBox;
    bool hasValue_ = true;
    // The section being typed and its digits so far; whether the last digit filled a section
    // (then a separator typed next only ends what the digits already ended); the day wanted
    // (the one shown when the typing of this date began, else the one typed), kept while a
    // month with fewer days is passed through; the date shown when the typing began.
    int typedSection_ = -1;
    QString typed_;
    bool movedOn_ = false;
    int wantedDay_ = 0;
    std::optional<QDate> typingFrom_;
};

// Qt's display format for a date or time picture of the format settings ("dd-mm-yyyy",
// "hh:nn:ss", ...).
QString QtDateTimeFormat(const std::string& picture);

} // namespace app
