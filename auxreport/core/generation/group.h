#pragma once
// A group splits the records of a detail band into runs sharing the value of an expression and
// drives the band's group header and footer bands. It is a component of the report, streamed
// with the template after the pages.
#include <QPointer>
#include <string>

#include "auxreport/core/expr/parser.h"
#include "auxreport/core/expr/parser_host.h"
#include "auxreport/core/generation/band.h"
#include "platform/component/component.h"
#include "platform/rtl/variant.h"

namespace auxreport {

class TprGroup : public plat::TComponent, public IprExprGroup, public IprStreamable {
    Q_OBJECT
    Q_PROPERTY(QString Valid READ QValid WRITE SetQValid)
    Q_PROPERTY(auxreport::TprBand* DetailBand READ DetailBand WRITE SetDetailBand)
    Q_CLASSINFO("Default.Valid", "")

public:
    explicit TprGroup(plat::TComponent* owner = nullptr);
    ~TprGroup() override;

    std::string Valid;
    TprParser::TFormulaHandle ValidHandle; // Valid's compiled form during generation
    TprBand* DetailBand() const { return detailBand_; }
    void SetDetailBand(TprBand* band);
    TprCustomReport* Report() const;

    // Generation state.
    uint8_t State = 0;
    plat::Variant Value;
    plat::Variant PrevValue;
    bool StartsNew = false;
    bool EndsOld = false;
    int LineNo = 0;

    TprBands Headers;
    TprBands Footers;

    void Init();
    // Once per record of the detail band, before any band of the record prints.
    void CalcValue();
    // The crossing is handed on to each band's generation.
    void ShowHeaders(const TprCrossing* crossing = nullptr);
    void ShowFooters(const TprCrossing* crossing = nullptr);
    void ShowFinalFooters(const TprCrossing* crossing = nullptr);
    int GroupLineNo() override { return LineNo; }
    plat::Variant GetGroupValue() override { return State == 1 ? PrevValue : Value; }
    void SetParentComponent(plat::TComponent* parent) override { (void)parent; }

    QString QValid() const { return QString::fromStdString(Valid); }
    void SetQValid(const QString& v) { Valid = v.toStdString(); }

protected:
    void Notification(plat::TComponent* component, plat::TOperation operation) override;

private:
    QPointer<TprBand> detailBand_;
    TprVarValue calculated_; // the last record's value of Valid, its text storage kept
};

} // namespace auxreport
