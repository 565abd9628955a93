#include "report_model_fixture.h"

#include "platform/component/classes.h"

namespace testsupport {

using namespace auxreport;

void TprTestObjRecVersion::Assign(const TprObjRecVersion* source)
{
    TprObjRecVersion::Assign(source);
    if (auto* v = dynamic_cast<const TprTestObjRecVersion*>(source))
        Text = v->Text;
}

TprTestObj::TprTestObj(plat::TComponent* owner) : TprObj(owner)
{
    InitDesignRec();
}

std::unique_ptr<TprObjRec> TprTestObj::CreateDesignRec()
{
    return std::make_unique<TprTestObjRec>(nullptr, this);
}

void TprTestObj::FirstPass()
{
    PrepareGenRec();
    if (TprCustomReport* report = GetReport())
        ARec()->CalcVersionsOnFirstPass(report->Parser());
    ARec()->Bottom += Grow;
    TprObj::FirstPass();
}

void RegisterTestKind()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    plat::RegisterClass<TprTestObj>("TprTestObj");
    plat::RegisterPersistentClass<TprTestObjRec>("TprTestObjRec");
    plat::RegisterCollectionItemClass<TprTestObjRecVersion>("TprTestObjRecVersion");
    plat::RegisterClass<TprBand>("TprTestBand");
    plat::RegisterClass<TprCustomPage>("TprTestPage");
    plat::RegisterClass<TprCustomReport>("TprTestReport");
}

TestReport::TestReport() : Report(std::make_unique<TprCustomReport>())
{
    RegisterTestKind();
    Page = new TprCustomPage(Report.get());
    Page->SetName("Page1");
    Page->SetReport(Report.get());
    Band = new TprBand(Report.get());
    Band->SetName("Band1");
    Band->SetPage(Page);
}

TprObj* TestReport::AddObj(const std::string& name, int left, int top, int right, int bottom)
{
    auto* obj = new TprTestObj(Report.get());
    obj->SetName(name);
    obj->SetBand(Band);
    obj->DRec()->SetRect(left, top, right, bottom);
    return obj;
}

} // namespace testsupport
