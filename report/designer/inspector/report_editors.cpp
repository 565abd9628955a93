#include "report/designer/inspector/report_editors.h"

#include <QImage>
#include <QString>
#include <memory>

#include "platform/graphics/colors.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/strings.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/objects/dmp_objects.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/options.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/model/services.h"
#include "report/core/model/styles.h"
#include "report/core/model/views/frame.h"
#include "report/core/model/views/highlight.h"
#include "report/core/model/views/view.h"
#include "report/core/printing/printers.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"
#include "report/designer/code/code_utils.h"
#include "report/designer/dialogs/format_editor.h"
#include "report/designer/dialogs/frame_editor.h"
#include "report/designer/dialogs/memo_editor.h"
#include "report/designer/dialogs/picture_editor.h"
#include "report/designer/dialogs/strings_editor.h"
#include "report/designer/inspector/component_editors.h"
#include "report/designer/designer.h"

namespace report {

namespace {

enum TfrxUnits { kCentimeters = 0, kInches = 1, kPixels = 2, kCharacters = 3 };

int UnitsOf(const TfrxCustomDesigner* designer)
{
    return designer ? designer->GetUnits() : kCentimeters;
}

// Pixels per shown unit of a position.
double PositionScale(int units, double ratio)
{
    switch (units) {
    case kInches:
        return 96;
    case kPixels:
        return 1;
    case kCharacters:
        return ratio;
    default:
        return 96 / 2.54;
    }
}

// Millimetres per shown unit of a paper size.
double PaperScale(int units, double ratio)
{
    switch (units) {
    case kInches:
        return 25.4;
    case kPixels:
        return 25.4 / 96;
    case kCharacters:
        return 25.4 / 96 * ratio;
    default:
        return 10;
    }
}

TfrxReport* ReportOf(const TfrxPropertyEditor& editor)
{
    if (TfrxComponent* component = editor.GetComponent())
        return component->GetReport();
    return editor.Designer() ? editor.Designer()->Report() : nullptr;
}

const TfrxCustomPrinter* SelectedPrinter()
{
    return frxGetPrinterList().GetSelectedPrinter();
}

// A memo bound to a data set and a field shows the field: [Customers."Name"].
void BindMemoText(QObject* object)
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(object);
    if (!memo || !memo->DataSet() || memo->DataField().empty())
        return;
    const std::string text = "[" + memo->DataSet()->UserName() + ".\"" + memo->DataField() + "\"]";
    memo->SetText(QString::fromStdString(text).toStdU16String());
}

// A sample square in the cell of a value (the cell's height less the gaps) or of a list entry.
plat::TRect ValueSquare(const plat::TRect& rect)
{
    const int h = rect.Bottom - rect.Top;
    return {rect.Left, rect.Top + 1, rect.Left + h - 5, rect.Bottom - 4};
}

plat::TRect EntrySquare(const plat::TRect& rect)
{
    const int h = rect.Bottom - rect.Top;
    return {rect.Left + 2, rect.Top + 2, rect.Left + h - 2, rect.Bottom - 2};
}

void DrawTick(plat::TCanvas& canvas, const plat::TRect& square)
{
    const int x = square.Left + (square.Right - square.Left) / 2 - 3;
    const int y = square.Top + (square.Bottom - square.Top) / 2 - 1;
    canvas.Pen().SetColor(plat::clBlack);
    for (int stroke = 0; stroke < 3; ++stroke) {
        canvas.MoveTo(x, y + stroke);
        canvas.LineTo(x + 2, y + 2 + stroke);
        canvas.LineTo(x + 7, y - 3 + stroke);
    }
}

void DrawFrameSample(plat::TCanvas& canvas, int left, int y, int style)
{
    canvas.Pen().SetColor(plat::clBlack);
    canvas.Pen().SetWidth(style == TfrxFrameStyles::fsDouble ? 1 : 2);
    canvas.Pen().SetStyle(style == TfrxFrameStyles::fsDouble || style > plat::psDashDotDot
                              ? plat::psSolid
                              : static_cast<plat::TPenStyle>(style));
    if (style == TfrxFrameStyles::fsDouble) {
        for (int dy : {-1, 1}) {
            canvas.MoveTo(left, y + dy);
            canvas.LineTo(left + 32, y + dy);
        }
    } else {
        canvas.MoveTo(left, y);
        canvas.LineTo(left + 32, y);
    }
    canvas.Pen().SetWidth(1);
    canvas.Pen().SetStyle(plat::psSolid);
}

int EnumOrdinal(const TfrxPropertyEditor& editor, const std::string& name)
{
    const QMetaEnum values = editor.GetPropInfo().Meta.enumerator();
    const int value = values.keyToValue(name.c_str());
    return value < 0 ? 0 : value;
}

} // namespace

// --- positions and paper sizes ----------------------------------------------------------------------

std::string TfrxLocSizeXProperty::GetValue() const
{
    return frxFloatToText(GetFloatValue() / PositionScale(UnitsOf(Designer()), Ratio));
}

void TfrxLocSizeXProperty::SetValue(const std::string& value)
{
    SetFloatValue(frxParseFloat(value) * PositionScale(UnitsOf(Designer()), Ratio));
}

std::string TfrxPaperXProperty::GetValue() const
{
    return frxFloatToText(GetFloatValue() / PaperScale(UnitsOf(Designer()), Ratio));
}

void TfrxPaperXProperty::SetValue(const std::string& value)
{
    SetFloatValue(frxParseFloat(value) * PaperScale(UnitsOf(Designer()), Ratio));
}

// --- paper and printer -----------------------------------------------------------------------------

std::string TfrxPaperProperty::GetValue() const
{
    const int code = static_cast<int>(GetOrdValue());
    if (const TfrxCustomPrinter* printer = SelectedPrinter()) {
        for (int wanted : {code, kCustomPaper})
            for (const TfrxPrinterItem& paper : printer->Papers())
                if (paper.Code == wanted)
                    return paper.Name;
    }
    return std::to_string(code);
}

void TfrxPaperProperty::GetValues()
{
    TfrxIntegerProperty::GetValues();
    if (const TfrxCustomPrinter* printer = SelectedPrinter())
        for (const TfrxPrinterItem& paper : printer->Papers())
            AddValue(paper.Name);
}

void TfrxPaperProperty::SetValue(const std::string& value)
{
    if (const TfrxCustomPrinter* printer = SelectedPrinter())
        for (const TfrxPrinterItem& paper : printer->Papers())
            if (plat::SameText(paper.Name, value)) {
                SetOrdValue(paper.Code);
                return;
            }
    RaiseInvalid();
}

void TfrxPrinterProperty::GetValues()
{
    TfrxStringProperty::GetValues();
    AddValue(frxGetResources().Get("prDefault"));
    for (const std::string& name : frxGetPrinterList().Printers())
        AddValue(name);
}

// --- events -------------------------------------------------------------------------------------------

void TfrxEventProperty::GetValues()
{
    TfrxStringProperty::GetValues();
    TfrxCustomDesigner* designer = Designer();
    TfrxReport* report = ReportOf(*this);
    if (!designer || !report)
        return;
    frxListMatchingHandlers(designer->GetScriptLines(), report->ScriptLanguage(), PropertyType(), Values);
}

bool TfrxEventProperty::Edit()
{
    if (!Designer())
        return false;
    return frxEditEventHandler(
        Designer(), GetInstance(), GetName(), [this](const std::string& name) { SetStrValue(name); }, true, true);
}

// --- owner-drawn enumerations ---------------------------------------------------------------------

std::string TfrxBooleanProperty::GetValue() const
{
    return GetVariant().toBool() ? "True" : "False";
}

void TfrxBooleanProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    Values.SetSorted(false);
    AddValue("False");
    AddValue("True");
}

void TfrxBooleanProperty::SetValue(const std::string& value)
{
    if (plat::SameText(value, "True"))
        SetVariant(true);
    else if (plat::SameText(value, "False"))
        SetVariant(false);
    else
        RaiseInvalid();
}

void TfrxBooleanProperty::DrawValue(plat::TCanvas& canvas, const plat::TRect& rect)
{
    TfrxPropertyEditor::DrawValue(canvas, rect);
    const plat::TRect square = ValueSquare(rect);
    canvas.Brush().SetColor(plat::clWindow);
    canvas.Pen().SetColor(plat::clGray);
    canvas.Rectangle(square);
    if (GetVariant().toBool())
        DrawTick(canvas, square);
}

void TfrxBooleanProperty::DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect)
{
    TfrxPropertyEditor::DrawListItem(canvas, index, rect);
    const plat::TRect square = EntrySquare(rect);
    canvas.Brush().SetColor(plat::clWindow);
    canvas.Pen().SetColor(plat::clGray);
    canvas.Rectangle(square);
    if (Values[index] == "True")
        DrawTick(canvas, square);
}

void TfrxBrushProperty::DrawValue(plat::TCanvas& canvas, const plat::TRect& rect)
{
    TfrxPropertyEditor::DrawValue(canvas, rect);
    canvas.Pen().SetColor(plat::clBlack);
    canvas.Brush().SetColor(plat::clBlack);
    canvas.Brush().SetStyle(static_cast<plat::TBrushStyle>(EnumOrdinal(*this, GetValue())));
    canvas.SetBkColor(plat::clWhite); // hatches in black on white
    canvas.Rectangle(ValueSquare(rect));
    canvas.Brush().SetStyle(plat::bsSolid);
}

void TfrxBrushProperty::DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect)
{
    TfrxPropertyEditor::DrawListItem(canvas, index, rect);
    canvas.Pen().SetColor(plat::clBlack);
    canvas.Brush().SetColor(plat::clBlack);
    canvas.Brush().SetStyle(static_cast<plat::TBrushStyle>(EnumOrdinal(*this, Values[index])));
    canvas.SetBkColor(plat::clWhite);
    canvas.Rectangle(EntrySquare(rect));
    canvas.Brush().SetStyle(plat::bsSolid);
}

void TfrxFrameStyleProperty::DrawValue(plat::TCanvas& canvas, const plat::TRect& rect)
{
    canvas.TextOut(rect.Left + 38, rect.Top, GetValue());
    canvas.Brush().SetColor(plat::clWhite);
    canvas.Pen().SetColor(plat::clGray);
    canvas.Rectangle(rect.Left, rect.Top + 1, rect.Left + 34, rect.Bottom - 4);
    DrawFrameSample(canvas, rect.Left + 1, (rect.Top + rect.Bottom - 3) / 2, EnumOrdinal(*this, GetValue()));
}

void TfrxFrameStyleProperty::DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect)
{
    canvas.FillRect(rect);
    canvas.TextOut(rect.Left + 40, rect.Top + 1, Values[index]);
    canvas.Brush().SetColor(plat::clWhite);
    canvas.Pen().SetColor(plat::clGray);
    canvas.Rectangle(rect.Left + 2, rect.Top + 2, rect.Left + 36, rect.Bottom - 2);
    DrawFrameSample(canvas, rect.Left + 3, (rect.Top + rect.Bottom) / 2, EnumOrdinal(*this, Values[index]));
}

// --- data sets, fields and styles -----------------------------------------------------------------

std::string TfrxDataSetProperty::GetValue() const
{
    auto* dataSet = qvariant_cast<plat::TComponent*>(GetVariant());
    if (!dataSet)
        dataSet = qvariant_cast<TfrxDataSet*>(GetVariant());
    TfrxReport* report = ReportOf(*this);
    if (!dataSet || !report)
        return frxGetResources().Get("prNotAssigned");
    return report->GetDataSetAlias(dataSet);
}

void TfrxDataSetProperty::GetValues()
{
    TfrxPropertyEditor::GetValues();
    TfrxReport* report = ReportOf(*this);
    if (!report)
        return;
    plat::TStringList names;
    report->ListDataSets(names);
    const auto* self = qobject_cast<const TfrxDataSet*>(GetInstance());
    for (int i = 0; i < names.Count(); ++i)
        if (!self || names[i] != self->UserName())
            AddValue(names[i]);
}

void TfrxDataSetProperty::SetValue(const std::string& value)
{
    TfrxReport* report = ReportOf(*this);
    plat::TComponent* dataSet = nullptr;
    if (!value.empty()) {
        dataSet = report ? report->GetDataset(value) : nullptr;
        if (!dataSet)
            RaiseInvalid();
    }
    const QMetaType type = GetPropInfo().Meta.metaType();
    if (type.metaObject() && dataSet && !dataSet->metaObject()->inherits(type.metaObject()))
        RaiseInvalid();
    if (type == QMetaType::fromType<TfrxDataSet*>())
        SetVariant(QVariant::fromValue(qobject_cast<TfrxDataSet*>(dataSet)));
    else
        SetVariant(QVariant::fromValue(dataSet));
    BindMemoText(GetInstance());
}

void TfrxDataFieldProperty::GetValues()
{
    TfrxStringProperty::GetValues();
    auto* view = qobject_cast<TfrxView*>(GetInstance());
    if (!view || !view->DataSet())
        return;
    plat::TStringList fields;
    view->DataSet()->GetFieldList(fields);
    for (int i = 0; i < fields.Count(); ++i)
        AddValue(fields[i]);
}

void TfrxDataFieldProperty::SetValue(const std::string& value)
{
    SetStrValue(value);
    BindMemoText(GetInstance());
}

void TfrxStyleProperty::GetValues()
{
    TfrxStringProperty::GetValues();
    if (TfrxReport* report = ReportOf(*this))
        for (int i = 0; i < report->Styles().Count(); ++i)
            AddValue(report->Styles()[i]->Name());
}

// --- dialogs ---------------------------------------------------------------------------------------

std::string TfrxPictureProperty::GetValue() const
{
    const auto* picture = qobject_cast<const plat::TPicture*>(qvariant_cast<QObject*>(GetVariant()));
    const bool loaded = picture && picture->Graphic();
    return frxGetResources().Get(loaded ? "prPict" : "prNotAssigned");
}

std::string TfrxBitmapProperty::GetValue() const
{
    return frxGetResources().Get("prPict");
}

namespace {

bool ModifiableObject(const QObject* object)
{
    const auto* component = qobject_cast<const TfrxComponent*>(object);
    return !component || !component->Restrictions().testFlag(TfrxComponent::rfDontModify);
}

} // namespace

// Every edited view takes the frame (not only the first).
bool TfrxFrameProperty::Edit()
{
    std::vector<TfrxView*> views;
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* view = qobject_cast<TfrxView*>(GetObject(i)); view && ModifiableObject(view))
            views.push_back(view);
    return frxEditFrames(Designer(), views);
}

bool TfrxPictureProperty::Edit()
{
    auto* picture = qobject_cast<plat::TPicture*>(qvariant_cast<QObject*>(GetVariant()));
    if (!picture)
        return false;
    TfrxPictureEditorForm form(Designer());
    form.Picture().Assign(*picture);
    if (!form.Execute())
        return false;
    picture->Assign(form.Picture());
    return true;
}

namespace {

// The picture drawn at its own size on white (a null image for an empty picture).
QImage BitmapPropertyImage(const plat::TPicture& picture)
{
    const plat::TGraphic* graphic = picture.Graphic();
    if (!graphic || graphic->Empty() || picture.Width() <= 0 || picture.Height() <= 0)
        return {};
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    plat::TCanvas canvas(&image);
    picture.Draw(canvas, plat::Rect(0, 0, picture.Width(), picture.Height()));
    return image;
}

} // namespace

// The picture editor on a copy of the bitmap; on OK every edited bitmap takes the picture drawn
// as a bitmap.
bool TfrxBitmapProperty::Edit()
{
    auto* bitmap = qobject_cast<plat::TBitmap*>(qvariant_cast<QObject*>(GetVariant()));
    if (!bitmap)
        return false;
    TfrxPictureEditorForm form(Designer());
    if (!bitmap->Empty()) {
        auto copy = std::make_unique<plat::TBitmap>();
        copy->Assign(*bitmap);
        form.Picture().SetGraphic(std::move(copy));
    }
    if (!form.Execute())
        return false;
    const QImage image = BitmapPropertyImage(form.Picture());
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* target = qobject_cast<plat::TBitmap*>(qvariant_cast<QObject*>(GetPropInfo().Meta.read(GetObject(i)))))
            target->SetImage(image);
    return true;
}

std::string TfrxStringsProperty::GetValue() const
{
    return "(TStrings)";
}

// The strings editor on the lines; on OK every edited list takes the result.
bool TfrxStringsProperty::Edit()
{
    auto* strings = qobject_cast<TfrxPublishedStrings*>(qvariant_cast<QObject*>(GetVariant()));
    if (!strings)
        return false;
    TfrxStringsEditorForm form(Designer());
    form.SetLines(strings->Lines());
    if (!form.Execute())
        return false;
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* target = qobject_cast<TfrxPublishedStrings*>(qvariant_cast<QObject*>(GetPropInfo().Meta.read(GetObject(i)))))
            form.GetLines(target->Lines());
    return true;
}

bool TfrxMemoProperty::Edit()
{
    auto* memo = qobject_cast<TfrxCustomMemoView*>(GetInstance());
    if (!memo)
        return false;
    TfrxMemoEditorForm form(Designer(), memo);
    if (!form.Execute())
        return false;
    memo->SetText(form.Text());
    return true;
}

bool TfrxDisplayFormatProperty::Edit()
{
    auto* first = qobject_cast<TfrxCustomMemoView*>(GetInstance());
    if (!first)
        return false;
    TfrxFormatEditorForm form(Designer());
    form.Format().Assign(*first->DisplayFormat());
    if (!form.Execute())
        return false;
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* memo = qobject_cast<TfrxCustomMemoView*>(GetObject(i)); memo && ModifiableObject(memo))
            memo->DisplayFormat()->Assign(form.Format());
    return true;
}

// --- registration ------------------------------------------------------------------------------------

void frxRegisterReportPropertyEditors()
{
    TfrxPropertyEditorCollection& editors = frxGetPropertyEditorRegistry();
    const QMetaObject* component = &TfrxComponent::staticMetaObject;
    const QMetaObject* page = &TfrxReportPage::staticMetaObject;
    const auto x = frxEditorClassOf<TfrxLocSizeXProperty>("TfrxLocSizeXProperty");
    const auto y = frxEditorClassOf<TfrxLocSizeYProperty>("TfrxLocSizeYProperty");
    const auto paperX = frxEditorClassOf<TfrxPaperXProperty>("TfrxPaperXProperty");
    const auto paperY = frxEditorClassOf<TfrxPaperYProperty>("TfrxPaperYProperty");
    editors.Register("double", component, "Left", x);
    editors.Register("double", component, "Top", y);
    editors.Register("double", component, "Width", x);
    editors.Register("double", component, "Height", y);
    editors.Register("double", page, "PaperWidth", paperX);
    editors.Register("double", page, "PaperHeight", paperY);
    editors.Register("double", page, "LeftMargin", paperX);
    editors.Register("double", page, "RightMargin", paperX);
    editors.Register("double", page, "TopMargin", paperY);
    editors.Register("double", page, "BottomMargin", paperY);
    editors.Register("int", page, "PaperSize", frxEditorClassOf<TfrxPaperProperty>("TfrxPaperProperty"));
    editors.RegisterEventEditor(frxEditorClassOf<TfrxEventProperty>("TfrxEventProperty"));
    editors.Register("bool", nullptr, "", frxEditorClassOf<TfrxBooleanProperty>("TfrxBooleanProperty"));
    editors.Register("TfrxFrame", nullptr, "", frxEditorClassOf<TfrxFrameProperty>("TfrxFrameProperty"));
    editors.Register("TfrxPicture", nullptr, "", frxEditorClassOf<TfrxPictureProperty>("TfrxPictureProperty"));
    editors.Register("TBitmap", nullptr, "", frxEditorClassOf<TfrxBitmapProperty>("TfrxBitmapProperty"));
    editors.Register("TfrxDataSet", nullptr, "", frxEditorClassOf<TfrxDataSetProperty>("TfrxDataSetProperty"));
    editors.Register("QString", &TfrxView::staticMetaObject, "DataField",
                     frxEditorClassOf<TfrxDataFieldProperty>("TfrxDataFieldProperty"));
    // The report core publishes its string lists as TfrxPublishedStrings.
    editors.Register("TfrxPublishedStrings", nullptr, "", frxEditorClassOf<TfrxStringsProperty>("TfrxStringsProperty"));
    editors.Register("TWideStrings", &TfrxCustomMemoView::staticMetaObject, "Memo",
                     frxEditorClassOf<TfrxMemoProperty>("TfrxMemoProperty"));
    editors.Register("TBrushStyle", nullptr, "", frxEditorClassOf<TfrxBrushProperty>("TfrxBrushProperty"));
    editors.Register("TfrxFrameStyle", nullptr, "",
                     frxEditorClassOf<TfrxFrameStyleProperty>("TfrxFrameStyleProperty"));
    editors.Register("TfrxFormat", &TfrxMemoView::staticMetaObject, "DisplayFormat",
                     frxEditorClassOf<TfrxDisplayFormatProperty>("TfrxDisplayFormatProperty"));
    editors.Register("TfrxFormat", &TfrxDMPMemoView::staticMetaObject, "DisplayFormat",
                     frxEditorClassOf<TfrxDisplayFormatProperty>("TfrxDisplayFormatProperty"));
    editors.Register("QString", &TfrxMemoView::staticMetaObject, "Style",
                     frxEditorClassOf<TfrxStyleProperty>("TfrxStyleProperty"));
    editors.Register("double", &TfrxDataBand::staticMetaObject, "ColumnWidth", x);
    editors.Register("double", &TfrxDataBand::staticMetaObject, "ColumnGap", x);
    editors.Register("QString", &TfrxPrintOptions::staticMetaObject, "Printer",
                     frxEditorClassOf<TfrxPrinterProperty>("TfrxPrinterProperty"));
    editors.Register("int", &TfrxPrintOptions::staticMetaObject, "PrintOnSheet",
                     frxEditorClassOf<TfrxPaperProperty>("TfrxPaperProperty"));
    editors.Register("double", nullptr, "NextCrossGap", x);
    editors.Register("double", nullptr, "AddWidth", x);
    editors.Register("double", nullptr, "AddHeight", y);
}

} // namespace report
