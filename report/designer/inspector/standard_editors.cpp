#include "report/designer/inspector/standard_editors.h"

#include "platform/graphics/graphics_objects.h"
#include "report/core/model/registries.h"
#include "report/designer/inspector/property_editor.h"

namespace report {

namespace {

template <class Editor>
TfrxPropertyEditorClass EditorClassOf(const char* name)
{
    return {name, [](TfrxCustomDesigner* designer) { return std::make_unique<Editor>(designer); }};
}

} // namespace

void frxRegisterStandardPropertyEditors()
{
    TfrxPropertyEditorCollection& editors = frxGetPropertyEditorRegistry();
    const QMetaObject* font = &plat::TFont::staticMetaObject;
    editors.Register("TComponentName", nullptr, "Name", EditorClassOf<TfrxNameProperty>("TfrxNameProperty"));
    editors.Register("TColor", nullptr, "", EditorClassOf<TfrxColorProperty>("TfrxColorProperty"));
    editors.Register("TFont", nullptr, "", EditorClassOf<TfrxFontProperty>("TfrxFontProperty"));
    editors.Register("String", font, "Name", EditorClassOf<TfrxFontNameProperty>("TfrxFontNameProperty"));
    editors.Register("Integer", font, "Charset", EditorClassOf<TfrxFontCharsetProperty>("TfrxFontCharsetProperty"));
    editors.Register("TModalResult", nullptr, "", EditorClassOf<TfrxModalResultProperty>("TfrxModalResultProperty"));
    editors.Register("TShortCut", nullptr, "", EditorClassOf<TfrxShortCutProperty>("TfrxShortCutProperty"));
    editors.Register("TCursor", nullptr, "", EditorClassOf<TfrxCursorProperty>("TfrxCursorProperty"));
    editors.Register("TDateTime", nullptr, "", EditorClassOf<TfrxDateTimeProperty>("TfrxDateTimeProperty"));
    editors.Register("TDate", nullptr, "", EditorClassOf<TfrxDateProperty>("TfrxDateProperty"));
    editors.Register("TTime", nullptr, "", EditorClassOf<TfrxTimeProperty>("TfrxTimeProperty"));
}

} // namespace report
