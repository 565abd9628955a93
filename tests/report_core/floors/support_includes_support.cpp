// A support-floor file that includes only support headers: compiles with the same command as
// support_includes_model.cpp, so that one fails for its upward include alone.
#include "report/core/resources/frx_res.h"
#include "report/core/util/geometry.h"
#include "report/core/xml/xml_document.h"
