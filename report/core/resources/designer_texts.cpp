#include "report/core/resources/designer_texts.h"

namespace report {

// In the format of a language file. Keys the designer's table has without a text known here
// (obText, obLine, obPicture, obShape, obSysText) are left out and show as themselves.
const char* const kDesignerTextsOfTheCore =
    R"xml(<?xml version="1.1" encoding="utf-8"?>
<Resources CodePage="1252">
<StrRes Name="5000" Text="Password"/>
<StrRes Name="5001" Text="Enter the password:"/>
<StrRes Name="6000" Text="Inherit error"/>
<StrRes Name="6001" Text="Base and inherited reports have duplicate objects. What should we do?"/>
<StrRes Name="6002" Text="Delete duplicates"/>
<StrRes Name="6003" Text="Rename duplicates"/>
<StrRes Name="prInvProp" Text="Invalid property value"/>
<StrRes Name="prDupl" Text="Duplicate name"/>
<StrRes Name="obBand" Text="Band object"/>
<StrRes Name="obDataBand" Text="Data band"/>
<StrRes Name="obSubRep" Text="Subreport object"/>
<StrRes Name="obDlgPage" Text="Dialog form"/>
<StrRes Name="obRepPage" Text="Report page"/>
<StrRes Name="obReport" Text="Report object"/>
</Resources>)xml";

} // namespace report
