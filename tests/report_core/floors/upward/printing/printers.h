// An input of the floor check, never compiled: a printing header that includes the model below it.
#pragma once
#include "report/core/model/report.h"
