// An input of the floor check, never compiled: a model file that includes its own header, and a
// header of another library, in angle brackets.
#include <QString>
#include <report/core/model/report.h>
#include <platform/rtl/variant.h>
