#pragma once
// Script templates and event-handler stubs: how each script language writes a procedure and
// opens and closes its main block, and the parameter list a handler of each event type needs.
// With these the designer lists the procedures that fit an event, finds a handler, inserts a
// new handler stub in front of the main block and makes the empty program of a language.
// Every routine works on a plain list of script lines (0-based indexes), never on the editor.
#include <string>

#include "platform/rtl/stringlist.h"

namespace report {

// Adds the four language templates and the eight event parameter lists to the resource table.
void frxRegisterScriptTemplates();

// One value of a language's template ("proc", "begin", "end", "lastend", "openquote",
// "closequote"); empty for a language or a name the table does not know.
std::string frxGetTemplateParam(const std::string& language, const std::string& name);
// The parameter list a handler of the event type (its type name) has in the language.
std::string frxGetHandlerParams(const std::string& eventType, const std::string& language);

// Fills list with the names of the procedures whose heading fits the event type.
void frxListMatchingHandlers(const plat::TStrings& lines, const std::string& language,
                             const std::string& eventType, plat::TStrings& list);
// The 0-based line of the named handler's heading, or -1.
int frxFindHandlerLine(const plat::TStrings& lines, const std::string& language,
                       const std::string& name);
// The 0-based line in front of which a new handler goes (the main block's opening line), or -1.
int frxFindInsertLine(const plat::TStrings& lines, const std::string& language);
// Inserts a five-line handler stub at the insertion line; returns that line + 3 (read as a
// 1-based number, the empty body line), or -1 when the script has no place for it.
int frxInsertHandlerStub(plat::TStrings& lines, const std::string& language,
                         const std::string& eventType, const std::string& name);
// Replaces the lines with the empty program of the language.
void frxMakeEmptyScript(plat::TStrings& lines, const std::string& language);

} // namespace report
