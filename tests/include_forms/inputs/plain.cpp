// An input of the include check, never compiled: the forms it allows, a header of the project
// by its path from the root, one from outside in angle brackets and the file's own moc output.
#include "platform/component/numbered_names.h"
#include <QString>
#include "plain.moc"
