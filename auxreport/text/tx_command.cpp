#include "auxreport/text/tx_command.h"

#include <algorithm>

namespace auxreport {

void TprTxCommandObjRecVersion::AddCommand(const TprTxCommand* command)
{
    if (std::find(Commands.begin(), Commands.end(), command) == Commands.end())
        Commands.push_back(command);
}

void TprTxCommandObjRecVersion::Assign(const TprObjRecVersion* source)
{
    if (auto* c = dynamic_cast<const TprTxCommandObjRecVersion*>(source))
        Commands = c->Commands;
    TprObjRecVersion::Assign(source);
}

void TprTxCommandObjRec::DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect)
{
    const auto* v = static_cast<const TprTxCommandObjRecVersion*>(Version(CurVersion));
    if (v && v->Visible)
        device.DrawCommand(v->Commands, rect);
    PreviewUserData = nullptr;
}

TprTxCommandObj::TprTxCommandObj(plat::TComponent* owner) : TprTxObj(owner)
{
    InitDesignRec();
}

std::unique_ptr<TprObjRec> TprTxCommandObj::CreateDesignRec()
{
    auto rec = std::make_unique<TprTxCommandObjRec>(nullptr, this);
    rec->Versions()->Add();
    return rec;
}

void TprTxCommandObj::FirstPass()
{
    BeginFirstPass();
    ARec()->SetRect(DRec()->Left, DRec()->Top, DRec()->Right, DRec()->Bottom);
    TprTxObj::FirstPass();
}

void TprTxCommandObj::GetDesc(std::string& text) const
{
    const auto* v = static_cast<const TprTxCommandObjRecVersion*>(GetDefaultVersion());
    if (!v || v->Commands.empty()) {
        TprTxObj::GetDesc(text);
        return;
    }
    text.clear();
    for (const TprTxCommand* command : v->Commands)
        text += (text.empty() ? "" : "; ") + command->Description();
}

} // namespace auxreport
