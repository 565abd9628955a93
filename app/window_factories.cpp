#include "app/window_factories.h"

#include "app/dictionary_windows.h"
#include "app/document_window.h"
#include "app/f_kartoteki.h"
#include "app/f_zestawienia.h"

namespace app {

// Each window family registers its classes through its own Register...() function; the
// calls are listed here, one line each.
void RegisterWindowFactories()
{
    RegisterDictionaryWindows();
    RegisterCardIndexWindows();
    RegisterSummaryWindows();
    RegisterDocumentWindows();
}

} // namespace app
