// An input of the include check, never compiled: a header beside the files that include it.
#pragma once
