#include "app/f_search.h"

namespace app {

TfSearch::TfSearch(QWidget* parent) : plat::TForm(parent)
{
    SetName("fSearch");
    SetCaption("WYSZUKIWANIE ZŁOŻONE");
    SetFormStyle(plat::fsStayOnTop);
}

} // namespace app
