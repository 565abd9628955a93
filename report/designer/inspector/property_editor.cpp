#include "report/designer/inspector/property_editor.h"

#include <QFontDatabase>
#include <QMetaEnum>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "platform/graphics/color_idents.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/font_dialog.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/sysutils.h"
#include "report/core/model/component.h"
#include "report/core/model/report.h"
#include "report/core/resources/frx_res.h"

namespace report {

namespace {

struct TfrxIdentValue {
    const char* name;
    int value;
};

constexpr std::array kCharsetIdents = {
    TfrxIdentValue{"ANSI_CHARSET", 0},        TfrxIdentValue{"DEFAULT_CHARSET", 1},
    TfrxIdentValue{"SYMBOL_CHARSET", 2},      TfrxIdentValue{"MAC_CHARSET", 77},
    TfrxIdentValue{"SHIFTJIS_CHARSET", 128},  TfrxIdentValue{"HANGEUL_CHARSET", 129},
    TfrxIdentValue{"JOHAB_CHARSET", 130},     TfrxIdentValue{"GB2312_CHARSET", 134},
    TfrxIdentValue{"CHINESEBIG5_CHARSET", 136}, TfrxIdentValue{"GREEK_CHARSET", 161},
    TfrxIdentValue{"TURKISH_CHARSET", 162},   TfrxIdentValue{"VIETNAMESE_CHARSET", 163},
    TfrxIdentValue{"HEBREW_CHARSET", 177},    TfrxIdentValue{"ARABIC_CHARSET", 178},
    TfrxIdentValue{"BALTIC_CHARSET", 186},    TfrxIdentValue{"RUSSIAN_CHARSET", 204},
    TfrxIdentValue{"THAI_CHARSET", 222},      TfrxIdentValue{"EASTEUROPE_CHARSET", 238},
    TfrxIdentValue{"OEM_CHARSET", 255},
};

constexpr std::array kCursorIdents = {
    TfrxIdentValue{"crDefault", 0},     TfrxIdentValue{"crNone", -1},      TfrxIdentValue{"crArrow", -2},
    TfrxIdentValue{"crCross", -3},      TfrxIdentValue{"crIBeam", -4},     TfrxIdentValue{"crSizeNESW", -6},
    TfrxIdentValue{"crSizeNS", -7},     TfrxIdentValue{"crSizeNWSE", -8},  TfrxIdentValue{"crSizeWE", -9},
    TfrxIdentValue{"crUpArrow", -10},   TfrxIdentValue{"crHourGlass", -11}, TfrxIdentValue{"crDrag", -12},
    TfrxIdentValue{"crNoDrop", -13},    TfrxIdentValue{"crHSplit", -14},   TfrxIdentValue{"crVSplit", -15},
    TfrxIdentValue{"crMultiDrag", -16}, TfrxIdentValue{"crSQLWait", -17},  TfrxIdentValue{"crNo", -18},
    TfrxIdentValue{"crAppStart", -19},  TfrxIdentValue{"crHelp", -20},     TfrxIdentValue{"crHandPoint", -21},
    TfrxIdentValue{"crSizeAll", -22},
};

constexpr std::array kModalResults = {"mrNone", "mrOk",  "mrCancel", "mrAbort",   "mrRetry",   "mrIgnore",
                                      "mrYes",  "mrNo",  "mrAll",    "mrNoToAll", "mrYesToAll"};

// Key codes and modifier bits of a shortcut value.
constexpr int scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;
constexpr int vkBack = 0x08, vkInsert = 0x2D, vkDelete = 0x2E, vkF1 = 0x70;
constexpr const char* kNoShortCut = "(Żaden)";

template <size_t N>
std::string IdentOf(const std::array<TfrxIdentValue, N>& table, int value)
{
    for (const TfrxIdentValue& entry : table)
        if (entry.value == value)
            return entry.name;
    return {};
}

template <size_t N>
bool ValueOf(const std::array<TfrxIdentValue, N>& table, std::string_view name, int& value)
{
    for (const TfrxIdentValue& entry : table)
        if (plat::SameText(entry.name, name)) {
            value = entry.value;
            return true;
        }
    return false;
}

std::string KeyName(int key)
{
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return std::string(1, static_cast<char>(key));
    if (key >= vkF1 && key < vkF1 + 24)
        return "F" + std::to_string(key - vkF1 + 1);
    switch (key) {
    case vkBack:
        return "BkSp";
    case vkInsert:
        return "Ins";
    case vkDelete:
        return "Del";
    default:
        return {};
    }
}

} // namespace

// --- text helpers ----------------------------------------------------------------------------------

double frxTextToFloat(std::string_view text)
{
    std::string s(text);
    const char sep = plat::FormatSettings().DecimalSeparator;
    for (char& c : s)
        if (c == ',' || c == '.')
            c = sep;
    return plat::StrToFloat(plat::Trim(s));
}

std::string frxShortCutToText(int shortCut)
{
    const std::string key = KeyName(shortCut & 0xFF);
    if (key.empty())
        return {};
    std::string text;
    if (shortCut & scShift)
        text += "Shift+";
    if (shortCut & scCtrl)
        text += "Ctrl+";
    if (shortCut & scAlt)
        text += "Alt+";
    return text + key;
}

int frxTextToShortCut(std::string_view text)
{
    int modifiers = 0;
    std::string rest(text);
    for (;;) {
        const auto take = [&](std::string_view prefix, int bit) {
            if (rest.size() > prefix.size() && plat::SameText(rest.substr(0, prefix.size()), prefix)) {
                modifiers |= bit;
                rest.erase(0, prefix.size());
                return true;
            }
            return false;
        };
        if (!take("Shift+", scShift) && !take("Ctrl+", scCtrl) && !take("Alt+", scAlt))
            break;
    }
    for (int key = 1; key < 0x100; ++key) {
        const std::string name = KeyName(key);
        if (!name.empty() && plat::SameText(name, rest))
            return key | modifiers;
    }
    return 0;
}

// --- base --------------------------------------------------------------------------------------------

void TfrxPropertyEditor::AddObject(QObject* object, const plat::TPropInfo& prop)
{
    Q_ASSERT(object);
    for (const plat::TPropInfo& listed : plat::PublishedProps(object->metaObject()))
        if (&listed == &prop || (listed.Meta.enclosingMetaObject() == prop.Meta.enclosingMetaObject() &&
                                 listed.Meta.propertyIndex() == prop.Meta.propertyIndex() && listed.Name == prop.Name)) {
            AddListedObject(object, listed);
            return;
        }
    AddListedObject(object, ownProps_.emplace_back(prop));
}

void TfrxPropertyEditor::AddListedObject(QObject* object, const plat::TPropInfo& listed)
{
    Q_ASSERT(object);
    if (!objects_)
        objects_ = std::make_shared<std::vector<QObject*>>();
    Q_ASSERT(objects_.use_count() == 1);
    objects_->push_back(object);
    JoinedProp(listed);
}

void TfrxPropertyEditor::ShareObjects(const std::shared_ptr<std::vector<QObject*>>& objects)
{
    Q_ASSERT(objects && Objects() == *objects);
    objects_ = objects;
}

void TfrxPropertyEditor::JoinedProp(const plat::TPropInfo& listed)
{
    Q_ASSERT(objects_ && !objects_->empty());
    if (propRuns_.empty() || propRuns_.back().second != &listed)
        propRuns_.emplace_back(objects_->size() - 1, &listed);
}

void TfrxPropertyEditor::Rebind(QObject* object)
{
    Q_ASSERT(object && ObjectCount() == 1);
    if (objects_.use_count() > 1)
        objects_ = std::make_shared<std::vector<QObject*>>();
    objects_->assign(1, object);
}

const std::vector<QObject*>& TfrxPropertyEditor::Objects() const
{
    static const std::vector<QObject*> none;
    return objects_ ? *objects_ : none;
}

const plat::TPropInfo& TfrxPropertyEditor::GetPropInfo(int index) const
{
    if (index < 0 || index >= ObjectCount())
        throw std::out_of_range("TfrxPropertyEditor::GetPropInfo");
    const auto after = std::upper_bound(propRuns_.begin(), propRuns_.end(), static_cast<size_t>(index),
                                        [](size_t at, const auto& run) { return at < run.first; });
    Q_ASSERT(after != propRuns_.begin());
    return *std::prev(after)->second;
}

TfrxComponent* TfrxPropertyEditor::GetComponent() const
{
    return qobject_cast<TfrxComponent*>(GetInstance());
}

std::string TfrxPropertyEditor::GetName() const
{
    return GetPropInfo().Name;
}

std::string TfrxPropertyEditor::PropertyType() const
{
    return plat::GetPropTypeName(GetInstance()->metaObject(), GetPropInfo());
}

QVariant TfrxPropertyEditor::GetVariant() const
{
    return GetPropInfo().Meta.read(GetInstance());
}

void TfrxPropertyEditor::SetVariant(const QVariant& value)
{
    const std::vector<QObject*>& objects = Objects();
    for (size_t run = 0; run < propRuns_.size(); ++run) {
        const plat::TPropInfo& prop = *propRuns_[run].second;
        const size_t end = run + 1 < propRuns_.size() ? propRuns_[run + 1].first : objects.size();
        if (prop.Writable())
            for (size_t i = propRuns_[run].first; i < end; ++i)
                plat::SetPropValue(objects[i], prop, value);
    }
}

void TfrxPropertyEditor::RaiseInvalid()
{
    std::string text = frxGetResources().Get("prInvProp");
    if (text == "prInvProp")
        text = "Invalid property value";
    throw plat::EPropertyConvertError(text);
}

int64_t TfrxPropertyEditor::GetOrdValue() const { return GetVariant().toLongLong(); }
double TfrxPropertyEditor::GetFloatValue() const { return GetVariant().toDouble(); }
std::string TfrxPropertyEditor::GetStrValue() const { return GetVariant().toString().toStdString(); }
void TfrxPropertyEditor::SetOrdValue(int64_t value) { SetVariant(QVariant::fromValue(static_cast<int>(value))); }
void TfrxPropertyEditor::SetFloatValue(double value) { SetVariant(value); }
void TfrxPropertyEditor::SetStrValue(const std::string& value) { SetVariant(QString::fromStdString(value)); }

bool TfrxPropertyEditor::Edit()
{
    GetValues();
    if (Values.Count() == 0)
        return false;
    const int index = Values.IndexOf(GetValue());
    const int next = (index < 0 || index + 1 >= Values.Count()) ? 0 : index + 1;
    SetValue(Values[next]);
    return true;
}

void TfrxPropertyEditor::GetValues()
{
    Values.Clear();
    Values.SetSorted((GetAttributes() & attrSortList) != 0);
}

void TfrxPropertyEditor::DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect)
{
    canvas.FillRect(rect);
    canvas.TextOut(rect.Left + ItemHeight + 4, rect.Top + 1, Values[index]);
    canvas.Pen().SetColor(0x808080);
}

void TfrxPropertyEditor::DrawValue(plat::TCanvas& canvas, const plat::TRect& rect)
{
    canvas.TextOut(rect.Left + ItemHeight - 2, rect.Top, GetValue());
    canvas.Pen().SetColor(0x808080);
}

// --- basic kinds -------------------------------------------------------------------------------------

std::string TfrxIntegerProperty::GetValue() const { return std::to_string(GetOrdValue()); }
void TfrxIntegerProperty::SetValue(const std::string& value) { SetOrdValue(plat::StrToInt(value)); }

std::string TfrxFloatProperty::GetValue() const { return plat::FloatToStr(GetFloatValue()); }
void TfrxFloatProperty::SetValue(const std::string& value) { SetFloatValue(frxTextToFloat(value)); }

std::string TfrxCharProperty::GetValue() const
{
    const char32_t code = GetVariant().toChar().unicode();
    if (code < 33)
        return "#" + std::to_string(code);
    return QString(QChar(code)).toStdString();
}

void TfrxCharProperty::SetValue(const std::string& value)
{
    const QString text = QString::fromStdString(value);
    int code = 0;
    if (text.size() == 1) {
        code = text[0].unicode();
    } else if (text.size() > 1) {
        if (text[0] != '#' || text.size() > 256)
            RaiseInvalid();
        code = plat::StrToInt(value.substr(1));
    }
    SetVariant(QVariant::fromValue(QChar(static_cast<char16_t>(code))));
}

std::string TfrxEnumProperty::GetValue() const
{
    return plat::PropValueToText(GetPropInfo(), GetVariant());
}

void TfrxEnumProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    const std::vector<std::string> names = GetPropInfo().Kind == plat::TPropKind::Bool
                                               ? std::vector<std::string>{"False", "True"}
                                               : plat::GetEnumNames(GetPropInfo());
    for (const std::string& name : names)
        AddValue(name);
}

void TfrxEnumProperty::SetValue(const std::string& value)
{
    const std::vector<std::string> names = GetPropInfo().Kind == plat::TPropKind::Bool
                                               ? std::vector<std::string>{"False", "True"}
                                               : plat::GetEnumNames(GetPropInfo());
    for (const std::string& name : names)
        if (plat::SameText(name, value)) {
            SetVariant(plat::PropTextToValue(GetPropInfo(), name));
            return;
        }
    RaiseInvalid();
}

std::string TfrxSetProperty::GetValue() const
{
    return plat::SetToText(GetPropInfo().Meta.enumerator(), GetVariant().toInt());
}

int TfrxSetElementProperty::ElementBit() const
{
    return GetPropInfo().Meta.enumerator().value(Element);
}

std::string TfrxSetElementProperty::GetName() const
{
    return GetPropInfo().Meta.enumerator().key(Element);
}

std::string TfrxSetElementProperty::GetValue() const
{
    return (GetVariant().toInt() & ElementBit()) ? "True" : "False";
}

void TfrxSetElementProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    AddValue("False");
    AddValue("True");
}

void TfrxSetElementProperty::SetValue(const std::string& value)
{
    const bool member = plat::SameText(value, "True");
    if (!member && !plat::SameText(value, "False"))
        RaiseInvalid();
    if (Element > 31)
        return;
    const int bits = GetVariant().toInt();
    SetVariant(member ? (bits | ElementBit()) : (bits & ~ElementBit()));
}

// --- component references ------------------------------------------------------------------------

const QMetaObject* TfrxComponentProperty::PropertyClass() const
{
    return GetPropInfo().Meta.metaType().metaObject();
}

std::string TfrxComponentProperty::GetValue() const
{
    const QObject* object = qvariant_cast<QObject*>(GetVariant());
    return object ? object->objectName().toStdString() : std::string();
}

void TfrxComponentProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    TfrxComponent* edited = GetComponent();
    if (!edited)
        return;
    TfrxComponent* root = edited->GetPage() ? static_cast<TfrxComponent*>(edited->GetPage()) : edited;
    const QMetaObject* cls = PropertyClass();
    for (TfrxComponent* c : root->GetAllObjects())
        if (c != edited && (!cls || c->metaObject()->inherits(cls)))
            AddValue(c->Name());
}

void TfrxComponentProperty::SetValue(const std::string& value)
{
    if (value.empty()) {
        SetReference(nullptr);
        return;
    }
    TfrxComponent* edited = GetComponent();
    TfrxComponent* report = edited ? static_cast<TfrxComponent*>(edited->GetReport()) : nullptr;
    TfrxComponent* found = report ? report->FindObject(value) : nullptr;
    // An object of the right name but of another class than the property's is no value either.
    const QMetaObject* cls = PropertyClass();
    if (!found || (cls && !found->metaObject()->inherits(cls)))
        RaiseInvalid();
    SetReference(found);
}

void TfrxComponentProperty::SetReference(QObject* object)
{
    // A value of the property's own pointer type: Qt does not convert between object pointer types.
    // Our components have QObject as their first base, so the two pointers are the same address.
    QObject* pointer = object;
    SetVariant(QVariant(GetPropInfo().Meta.metaType(), &pointer));
}

// --- standard types ----------------------------------------------------------------------------------

std::string TfrxColorProperty::GetValue() const
{
    const int color = static_cast<int>(GetOrdValue());
    const std::string name = plat::ColorToIdent(color);
    return name.empty() ? "$" + plat::IntToHex(static_cast<uint32_t>(color), 8) : name;
}

void TfrxColorProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    for (const std::string& name : plat::GetColorIdents())
        AddValue(name);
}

void TfrxColorProperty::SetValue(const std::string& value)
{
    if (const auto color = plat::IdentToColor(value))
        SetOrdValue(*color);
    else
        SetOrdValue(plat::StrToInt(value));
}

bool TfrxColorProperty::Edit()
{
    plat::TColor color = static_cast<plat::TColor>(GetOrdValue());
    if (!plat::ChooseColor(color))
        return false;
    SetOrdValue(color);
    return true;
}

void TfrxColorProperty::DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect)
{
    TfrxPropertyEditor::DrawListItem(canvas, index, rect);
    const int height = rect.Bottom - rect.Top;
    canvas.Brush().SetColor(plat::IdentToColor(Values[index]).value_or(plat::clBlack));
    canvas.Rectangle(rect.Left + 2, rect.Top + 2, rect.Left + height - 2, rect.Bottom - 2);
}

void TfrxColorProperty::DrawValue(plat::TCanvas& canvas, const plat::TRect& rect)
{
    TfrxPropertyEditor::DrawValue(canvas, rect);
    const int height = rect.Bottom - rect.Top;
    canvas.Brush().SetColor(static_cast<int>(GetOrdValue()));
    canvas.Rectangle(rect.Left, rect.Top + 1, rect.Left + height - 5, rect.Bottom - 4);
}

bool TfrxFontProperty::Edit()
{
    plat::TFont font;
    if (auto* current = qvariant_cast<plat::TFont*>(GetVariant()))
        font.Assign(*current);
    if (!plat::ChooseFont(font))
        return false;
    // Every edited object copies the chosen font.
    SetVariant(QVariant::fromValue(&font));
    return true;
}

void TfrxFontNameProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    for (const QString& family : QFontDatabase::families())
        AddValue(family.toStdString());
}

std::string TfrxFontCharsetProperty::GetValue() const
{
    const int value = static_cast<int>(GetOrdValue());
    const std::string name = IdentOf(kCharsetIdents, value);
    return name.empty() ? std::to_string(value) : name;
}

void TfrxFontCharsetProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    for (const TfrxIdentValue& entry : kCharsetIdents)
        AddValue(entry.name);
}

void TfrxFontCharsetProperty::SetValue(const std::string& value)
{
    int charset = 0;
    SetOrdValue(ValueOf(kCharsetIdents, value, charset) ? charset : plat::StrToInt(value));
}

std::string TfrxModalResultProperty::GetValue() const
{
    const int64_t value = GetOrdValue();
    if (value >= 0 && value < static_cast<int64_t>(kModalResults.size()))
        return kModalResults[static_cast<size_t>(value)];
    return std::to_string(value);
}

void TfrxModalResultProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    for (const char* name : kModalResults)
        AddValue(name);
}

void TfrxModalResultProperty::SetValue(const std::string& value)
{
    for (size_t i = 0; i < kModalResults.size(); ++i)
        if (plat::SameText(kModalResults[i], value)) {
            SetOrdValue(static_cast<int64_t>(i));
            return;
        }
    SetOrdValue(plat::StrToInt(value.empty() ? "0" : value));
}

std::string TfrxShortCutProperty::GetValue() const
{
    const int value = static_cast<int>(GetOrdValue());
    return value == 0 ? kNoShortCut : frxShortCutToText(value);
}

void TfrxShortCutProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    AddValue(kNoShortCut);
    for (int modifiers : {scCtrl, scCtrl | scAlt})
        for (int key = 'A'; key <= 'Z'; ++key)
            AddValue(frxShortCutToText(key | modifiers));
    for (int modifiers : {0, scCtrl, scShift, scShift | scCtrl})
        for (int key = vkF1; key < vkF1 + 12; ++key)
            AddValue(frxShortCutToText(key | modifiers));
    for (int shortCut : {vkInsert, scShift | vkInsert, scCtrl | vkInsert, vkDelete, scShift | vkDelete,
                         scCtrl | vkDelete, scAlt | vkBack, scShift | scAlt | vkBack})
        AddValue(frxShortCutToText(shortCut));
}

void TfrxShortCutProperty::SetValue(const std::string& value)
{
    if (value.empty() || plat::AnsiSameText(value, kNoShortCut))
        SetOrdValue(0);
    else
        SetOrdValue(frxTextToShortCut(value));
}

std::string TfrxCursorProperty::GetValue() const
{
    const int value = static_cast<int>(GetOrdValue());
    const std::string name = IdentOf(kCursorIdents, value);
    return name.empty() ? std::to_string(value) : name;
}

void TfrxCursorProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    for (const TfrxIdentValue& entry : kCursorIdents)
        AddValue(entry.name);
}

void TfrxCursorProperty::SetValue(const std::string& value)
{
    int cursor = 0;
    SetOrdValue(ValueOf(kCursorIdents, value, cursor) ? cursor : plat::StrToInt(value));
}

std::string TfrxDateTimeProperty::GetValue() const
{
    const double value = GetFloatValue();
    return value == 0 ? std::string() : plat::DateTimeToStr(value);
}

void TfrxDateTimeProperty::SetValue(const std::string& value)
{
    SetFloatValue(value.empty() ? 0 : plat::StrToDateTime(value));
}

std::string TfrxDateProperty::GetValue() const
{
    const double value = GetFloatValue();
    return value == 0 ? std::string() : plat::DateToStr(value);
}

void TfrxDateProperty::SetValue(const std::string& value)
{
    SetFloatValue(value.empty() ? 0 : plat::StrToDate(value));
}

std::string TfrxTimeProperty::GetValue() const
{
    const double value = GetFloatValue();
    return value == 0 ? std::string() : plat::TimeToStr(value);
}

void TfrxTimeProperty::SetValue(const std::string& value)
{
    SetFloatValue(value.empty() ? 0 : plat::StrToTime(value));
}

} // namespace report
