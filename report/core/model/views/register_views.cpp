#include "report/core/model/classes.h"
#include "report/core/model/objects/line_view.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/views/shape_view.h"

namespace report {

void frxRegisterViewClasses()
{
    frxRegisterClass<TfrxView>();
    frxRegisterClass<TfrxShapeView>();
    frxRegisterClass<TfrxCustomMemoView>();
    frxRegisterClass<TfrxMemoView>();
    frxRegisterClass<TfrxSysMemoView>();
    frxRegisterClass<TfrxCustomLineView>();
    frxRegisterClass<TfrxLineView>();
    frxRegisterClass<TfrxPictureView>();
    frxRegisterKeptGraphics();
}

} // namespace report
