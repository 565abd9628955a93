#include "report/designer/inspector/standard_editors.h"

#include "platform/graphics/graphics_objects.h"
#include "report/core/model/registries.h"
#include "report/designer/inspector/property_editor.h"

namespace report {

void frxRegisterStandardPropertyEditors()
{
    TfrxPropertyEditorCollection& editors = frxGetPropertyEditorRegistry();
    const QMetaObject* font = &plat::TFont::staticMetaObject;
    editors.Register("TComponentName", nullptr, "Name", frxEditorClassOf<TfrxNameProperty>("TfrxNameProperty"));
    editors.Register("TColor", nullptr, "", frxEditorClassOf<TfrxColorProperty>("TfrxColorProperty"));
    editors.Register("TFont", nullptr, "", frxEditorClassOf<TfrxFontProperty>("TfrxFontProperty"));
    editors.Register("String", font, "Name", frxEditorClassOf<TfrxFontNameProperty>("TfrxFontNameProperty"));
    editors.Register("Integer", font, "Charset", frxEditorClassOf<TfrxFontCharsetProperty>("TfrxFontCharsetProperty"));
    editors.Register("TModalResult", nullptr, "", frxEditorClassOf<TfrxModalResultProperty>("TfrxModalResultProperty"));
    editors.Register("TShortCut", nullptr, "", frxEditorClassOf<TfrxShortCutProperty>("TfrxShortCutProperty"));
    editors.Register("TCursor", nullptr, "", frxEditorClassOf<TfrxCursorProperty>("TfrxCursorProperty"));
    editors.Register("TDateTime", nullptr, "", frxEditorClassOf<TfrxDateTimeProperty>("TfrxDateTimeProperty"));
    editors.Register("TDate", nullptr, "", frxEditorClassOf<TfrxDateProperty>("TfrxDateProperty"));
    editors.Register("TTime", nullptr, "", frxEditorClassOf<TfrxTimeProperty>("TfrxTimeProperty"));
}

} // namespace report
