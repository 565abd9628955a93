#include "register_settings.h"

namespace testsupport {

void ApplyRegisterSettings()
{
    plat::ApplyForcedFormatSettings();
}

} // namespace testsupport
