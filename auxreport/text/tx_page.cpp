#include "auxreport/text/tx_page.h"

#include "auxreport/text/tx_obj.h"
#include "auxreport/text/tx_report.h"

namespace auxreport {

// Template page.

TprTxPage::TprTxPage(plat::TComponent* owner) : TprCustomPage(owner) {}

TprTxReport* TprTxPage::TxReport() const
{
    return qobject_cast<TprTxReport*>(Report());
}

void TprTxPage::SetLineNum(int v)
{
    lineNum_ = v;
    ArrangeBands();
}

void TprTxPage::SetColNum(int v)
{
    colNum_ = v;
    ArrangeBands();
}

void TprTxPage::SetDsgnColNum(int v)
{
    extraCols_ = v - colNum_;
    ArrangeBands();
}

void TprTxPage::SetDsgnLineNum(int v)
{
    extraLines_ = v - lineNum_;
    ArrangeBands();
}

void TprTxPage::Loaded()
{
    TprCustomPage::Loaded();
    ArrangeBands();
}

void TprTxPage::DefineProperties(TprPropertyDefiner& definer)
{
    TprCustomPage::DefineProperties(definer);
    definer.DefineProperty(
        "DsgnColNum", [this](TprComponentReader& r) { SetDsgnColNum(static_cast<int>(r.ReadInteger())); },
        [this](TprComponentWriter& w) { w.WriteInteger(DsgnColNum()); }, extraCols_ != 0);
    definer.DefineProperty(
        "DsgnLineNum", [this](TprComponentReader& r) { SetDsgnLineNum(static_cast<int>(r.ReadInteger())); },
        [this](TprComponentWriter& w) { w.WriteInteger(DsgnLineNum()); }, extraLines_ != 0);
    prTxDefineFontProperties(definer, "DefTx", DefFont);
    for (const char* older : {"Height", "Width"})
        definer.DefineProperty(older, [](TprComponentReader& r) { r.ReadInteger(); }, nullptr, false);
}

// Prepared page.

TprTxEndPage::TprTxEndPage(TprTxReport* report) : TprCustomEndPage(report) {}

TprTxEndPage::TprTxEndPage(TprTxReport* report, const TprTxPage& page)
    : TprCustomEndPage(report), ColNum(page.ColNum()), LineNum(page.LineNum()), PageType(page.PageType)
{
    Font.Style = page.DefFont.Style;
    Font.Options.Assign(page.DefFont.Options);
}

TprTxReport* TprTxEndPage::TxReport() const
{
    return static_cast<TprTxReport*>(Report());
}

TprTextDevice& TprTxEndPage::Device() const
{
    return TxReport()->Device();
}

void TprTxEndPage::OutputPage()
{
    TprTextDevice& device = Device();
    device.BeginPage(PageType, Font.Style, Font.Options);
    for (TprGenRec& gen : ObjRecs) {
        // Deferred texts and versions are worked out with the state they were generated with.
        TprObjRec& rec = gen.Full();
        TprParser* parser = rec.Container ? rec.Container->ContainerParser() : nullptr;
        rec.SelectVersionOnCalc(parser ? *parser : Report()->Parser());
        if (auto* drawable = dynamic_cast<IprTxDeviceDrawable*>(&rec))
            drawable->DrawToDevice(device, prTxRecRect(rec));
    }
    ClearObjRecs();
}

} // namespace auxreport
