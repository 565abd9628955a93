#include "report/core/model/services.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <map>

#include "report/core/model/classes.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/registries.h"
#include "report/core/model/report.h"
#include "report/core/resources/designer_texts.h"
#include "report/core/resources/frx_res.h"
#include "report/core/util/numbers.h"

namespace report {

// --- engine, outline, prepared pages ---------------------------------------------------------------

TfrxCustomEngine::~TfrxCustomEngine() = default;

bool TfrxCustomEngine::DoublePass() const
{
    return report_ && report_->EngineOptions()->DoublePass();
}

void TfrxCustomEngine::StozOvadad()
{
    if (report_)
        report_->SetTerminated(true);
}

TfrxCustomEngine* TfrxCustomOutline::GetEngine() const
{
    return previewPages_ ? previewPages_->Engine() : nullptr;
}

void TfrxCustomOutline::ScriptAddItem(const std::string& text)
{
    TfrxCustomEngine* engine = GetEngine();
    AddItem(text, engine ? static_cast<int>(std::nearbyint(engine->CurY())) : 0);
}

TfrxCustomPreviewPages::~TfrxCustomPreviewPages() = default;

// --- designer and wizard ---------------------------------------------------------------------------

void TfrxCustomDesigner::SetModified(bool value)
{
    modified_ = value;
    if (value && report_)
        report_->SetModified(true);
}

TfrxDesignerClass& frxDesignerClass()
{
    static TfrxDesignerClass designerClass;
    return designerClass;
}

TfrxPreviewFormClass& frxPreviewFormClass()
{
    static TfrxPreviewFormClass previewFormClass;
    return previewFormClass;
}

TfrxCustomWizard::TfrxCustomWizard(plat::TComponent* owner, TfrxCustomDesigner* designer)
    : plat::TComponent(owner), designer_(designer)
{
}

// --- export filters --------------------------------------------------------------------------------

namespace {
thread_local int unregisteredDepth = 0;
}

TfrxCustomExportFilter::UnregisteredScope::UnregisteredScope()
{
    ++unregisteredDepth;
}

TfrxCustomExportFilter::UnregisteredScope::~UnregisteredScope()
{
    --unregisteredDepth;
}

TfrxCustomExportFilter::TfrxCustomExportFilter(plat::TComponent* owner)
    : plat::TComponent(owner), unregistered_(unregisteredDepth > 0)
{
    if (!unregistered_)
        frxGetExportFilterRegistry().Register(this);
}

TfrxCustomExportFilter::~TfrxCustomExportFilter()
{
    if (!unregistered_)
        frxGetExportFilterRegistry().Unregister(this);
}

// --- process-wide state ------------------------------------------------------------------------------

std::recursive_mutex& frxGlobalLock()
{
    static std::recursive_mutex lock;
    return lock;
}

void TfrxGlobalDataSetList::Add(plat::TComponent* dataSet)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    items_.push_back(dataSet);
}

void TfrxGlobalDataSetList::Remove(plat::TComponent* dataSet)
{
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    std::erase(items_, dataSet);
}

TfrxGlobalDataSetList& frxDataSetList()
{
    static TfrxGlobalDataSetList list;
    return list;
}

namespace {

std::map<int, QCursor>& CursorTable()
{
    static std::map<int, QCursor> table;
    return table;
}

// The library's own cursor images: a magnifier and a format brush, 32 by 32.
QCursor ZoomCursor()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 2));
    g.drawEllipse(2, 2, 16, 16);
    g.drawLine(16, 16, 28, 28);
    g.drawLine(6, 10, 14, 10);
    g.drawLine(10, 6, 10, 14);
    return QCursor(p, 10, 10);
}

QCursor FormatCursor()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    g.drawRect(2, 2, 14, 7);
    g.drawLine(9, 9, 9, 13);
    g.drawRect(8, 13, 2, 12);
    return QCursor(p, 2, 2);
}

} // namespace

QCursor frxCursor(int id)
{
    auto it = CursorTable().find(id);
    return it != CursorTable().end() ? it->second : QCursor(Qt::ArrowCursor);
}

bool frxHasCursor(int id)
{
    return CursorTable().count(id) > 0;
}

void frxUnregisterDMPClasses();

void frxStartUpModel()
{
    frxGlobalLock();
    frxDataSetList();
    frxGlobalVariables().Clear();
    CursorTable()[crHand] = QCursor(Qt::PointingHandCursor);
    CursorTable()[crZoom] = ZoomCursor();
    CursorTable()[crFormat] = FormatCursor();
    frxRegisterReportCoreClasses();
    // The designer's texts the core's own windows show; loading a table refreshes the script
    // engine's message texts from it as well.
    frxGetResources().LoadFromXMLString(kDesignerTextsOfTheCore);
}

void frxShutDownModel()
{
    frxGlobalVariables().Clear();
    CursorTable().clear();
    frxUnregisterDMPClasses();
    frxReleaseParentForm(); // its controls' windows are detached, not freed
}

} // namespace report
