#pragma once
// Hands the dictionary, settings, password and information windows to the task-window table.
namespace app {

void RegisterDictionaryWindows();

} // namespace app
