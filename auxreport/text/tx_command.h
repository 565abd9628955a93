#pragma once
// The command object of text reports: printer commands placed at a cell, written into the line
// as command escapes just before the character there.
#include <vector>

#include "auxreport/text/tx_obj.h"
#include "auxreport/text/tx_streaming.h"

namespace auxreport {

class TprTxCommandObjRecVersion : public TprObjRecVersion, public IprStreamable {
    Q_OBJECT
public:
    explicit TprTxCommandObjRecVersion(plat::TCollection* collection = nullptr) : TprObjRecVersion(collection) {}

    // In order; a template may repeat a command.
    std::vector<const TprTxCommand*> Commands;
    // Appends a command the list does not hold yet.
    void AddCommand(const TprTxCommand* command);
    void ClearCommands() { Commands.clear(); }

    void Assign(const TprObjRecVersion* source) override;
    // "TxCommands": the command names.
    void DefineProperties(TprPropertyDefiner& definer) override { prTxDefineCommandsProperty(definer, Commands); }
};

class TprTxCommandObjRec : public TprObjRec, public IprTxDeviceDrawable {
    Q_OBJECT
public:
    explicit TprTxCommandObjRec(IprReportContainer* container = nullptr, TprObj* owner = nullptr)
        : TprObjRec(container, owner)
    {
    }
    std::string GetVersionClass() const override { return "TprTxCommandObjRecVersion"; }
    void DrawToDevice(TprTextDevice& device, const TprTxCellRect& rect) override;
};

class TprTxCommandObj : public TprTxObj {
    Q_OBJECT
public:
    explicit TprTxCommandObj(plat::TComponent* owner = nullptr);
    void FirstPass() override;
    // The descriptions of the design version's commands joined by "; "; else the name.
    void GetDesc(std::string& text) const override;
    // A button-face box with a small angle at its top left.
    void DrawDesignCells(QPainter& painter, const TprTxCellFont& font, const QRect& rect) override;

protected:
    std::unique_ptr<TprObjRec> CreateDesignRec() override;
};

} // namespace auxreport
