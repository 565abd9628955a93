#pragma once
// The property editors of the report objects' own property types: positions and paper sizes in
// the designer's unit, paper and printer lists, data sets and fields, event handlers, styles,
// Booleans, brush and frame styles drawn as samples, and the class properties edited in dialogs.
#include <functional>
#include <string>

#include "report/designer/inspector/property_editor.h"

namespace report {

// Positions (pixels) shown in the designer's unit; Ratio is the character cell's size in pixels.
class TfrxLocSizeXProperty : public TfrxFloatProperty {
public:
    using TfrxFloatProperty::TfrxFloatProperty;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;

protected:
    double Ratio = 9.6;
};

class TfrxLocSizeYProperty : public TfrxLocSizeXProperty {
public:
    explicit TfrxLocSizeYProperty(TfrxCustomDesigner* designer) : TfrxLocSizeXProperty(designer) { Ratio = 17; }
};

// Paper sizes and margins (millimetres) shown in the designer's unit.
class TfrxPaperXProperty : public TfrxFloatProperty {
public:
    using TfrxFloatProperty::TfrxFloatProperty;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;

protected:
    double Ratio = 9.6;
};

class TfrxPaperYProperty : public TfrxPaperXProperty {
public:
    explicit TfrxPaperYProperty(TfrxCustomDesigner* designer) : TfrxPaperXProperty(designer) { Ratio = 17; }
};

// A paper code shown by the name the selected printer gives it.
class TfrxPaperProperty : public TfrxIntegerProperty {
public:
    using TfrxIntegerProperty::TfrxIntegerProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList; }
    std::string GetValue() const override;
    void GetValues() override;
    // A name the printer does not have is refused ("Invalid property value").
    void SetValue(const std::string& value) override;
};

class TfrxPrinterProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList; }
    void GetValues() override;
};

// An event: the handler's name; Edit goes to the handler in the script, making one when needed.
class TfrxEventProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect; }
    void GetValues() override;
    bool Edit() override;
};

class TfrxBooleanProperty : public TfrxEnumProperty {
public:
    using TfrxEnumProperty::TfrxEnumProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect | attrOwnerDraw; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
    void DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect) override;
    void DrawValue(plat::TCanvas& canvas, const plat::TRect& rect) override;
};

class TfrxBrushProperty : public TfrxEnumProperty {
public:
    using TfrxEnumProperty::TfrxEnumProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect | attrOwnerDraw; }
    void DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect) override;
    void DrawValue(plat::TCanvas& canvas, const plat::TRect& rect) override;
};

class TfrxFrameStyleProperty : public TfrxEnumProperty {
public:
    using TfrxEnumProperty::TfrxEnumProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect | attrOwnerDraw; }
    int GetPictureWidth() const override { return 36; }
    void DrawListItem(plat::TCanvas& canvas, int index, const plat::TRect& rect) override;
    void DrawValue(plat::TCanvas& canvas, const plat::TRect& rect) override;
};

class TfrxDataSetProperty : public TfrxPropertyEditor {
public:
    using TfrxPropertyEditor::TfrxPropertyEditor;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect; }
    std::string GetValue() const override;
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxDataFieldProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect; }
    void GetValues() override;
    void SetValue(const std::string& value) override;
};

class TfrxStyleProperty : public TfrxStringProperty {
public:
    using TfrxStringProperty::TfrxStringProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrValueList | attrMultiSelect; }
    void GetValues() override;
};

// The class properties edited in a dialog.
class TfrxFrameProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override
    {
        return attrDialog | attrMultiSelect | attrReadOnly | attrSubProperties;
    }
    bool Edit() override;
};

class TfrxPictureProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrDialog | attrReadOnly; }
    std::string GetValue() const override;
    bool Edit() override;
};

class TfrxBitmapProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrDialog | attrReadOnly; }
    std::string GetValue() const override;
    bool Edit() override;
};

// A string list (the report core's TfrxPublishedStrings), shown as the system's "(TStrings)".
class TfrxStringsProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrDialog | attrReadOnly; }
    std::string GetValue() const override;
    bool Edit() override;
};

class TfrxMemoProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override { return attrDialog | attrReadOnly; }
    bool Edit() override;
};

// The memo's display format: no text of its own, the row expands to the format's properties.
class TfrxDisplayFormatProperty : public TfrxClassProperty {
public:
    using TfrxClassProperty::TfrxClassProperty;
    TfrxPropertyAttributes GetAttributes() const override
    {
        return attrDialog | attrMultiSelect | attrReadOnly | attrSubProperties;
    }
    std::string GetValue() const override { return {}; }
    bool Edit() override;
};

// Registers the editors above, in their start-up order.
void frxRegisterReportPropertyEditors();

} // namespace report
