#pragma once
// The property editors of the standard types (name, colour, font, modal result, shortcut, cursor,
// dates and times), registered at start-up before any other editor so that later entries win.
namespace report {

void frxRegisterStandardPropertyEditors();

} // namespace report
