#pragma once
// The report library's start-up and shut-down. They sit on the library's top floor, above the
// model, the scripts, the engine and the preview, each of which they start in turn.
namespace report {

// Library start-up: runs once however often it is called (from the program's start).
void frxStartUp();
// Library shut-down: frees what start-up made.
void frxShutDown();
bool frxStartedUp();

} // namespace report
