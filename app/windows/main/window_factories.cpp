#include "app/windows/main/window_factories.h"

#include "app/windows/dictionaries/dictionary_windows.h"
#include "app/windows/documents/document_window.h"
#include "app/windows/card_index/f_kartoteki.h"
#include "app/windows/summaries/f_zestawienia.h"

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
