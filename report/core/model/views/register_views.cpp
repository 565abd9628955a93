#include "report/core/model/classes.h"
#include "report/core/model/views/shape_view.h"

namespace report {

void frxRegisterViewClasses()
{
    frxRegisterClass<TfrxView>();
    frxRegisterClass<TfrxShapeView>();
}

} // namespace report
