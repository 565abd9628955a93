#pragma once
// Bands: strips of a template page that hold report objects. Horizontal bands stack from top
// to bottom and have a height, vertical ones stack from left to right and have a width; where
// they cross, generation makes the cells of a table. The classes here are abstract
// ("TprCustom..."); the banded report and the text-mode report derive the concrete ones.
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "auxreport/core/model/design_component.h"
#include "auxreport/core/model/report_obj.h"

namespace auxreport {

class TprCustomReport;
class TprCustomPage;
class TprGroup;
class TprBand;

enum TprBandType : uint8_t {
    bthTitle, bthSummary, bthPageHeader, bthPageFooter, bthDetail, bthDetailHeader, bthDetailFooter,
    bthGroupHeader, bthGroupFooter,
    btvTitle, btvSummary, btvPageHeader, btvPageFooter, btvDetail, btvDetailHeader, btvDetailFooter,
    btvGroupHeader, btvGroupFooter
};
constexpr int kBandTypeCount = 18;
inline bool prIsHorizontalBandType(TprBandType t) { return t <= bthGroupFooter; }
// "bthTitle" ... "btvGroupFooter".
const char* prBandTypeName(TprBandType type);
// The display name of a band type (loaded at start-up, short names before).
std::string prBandTypeCaption(TprBandType type);
void prLoadBandCaptions();

// A list of bands; it does not own them.
class TprBands {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TprBand* GetItem(int index) const { return items_.at(static_cast<size_t>(index)); }
    bool Contains(const TprBand* band) const;
    void AddOnce(TprBand* band);
    void Remove(const TprBand* band);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<TprBand*> items_;
};

class TprBand : public TprDesignComponent {
    Q_OBJECT
    Q_PROPERTY(TprBandResizeMode ResizeMode MEMBER ResizeMode)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(QString VisibleFormula READ QVisibleFormula WRITE SetQVisibleFormula)
    Q_CLASSINFO("Default.ResizeMode", "prbrmNone")
    Q_CLASSINFO("Default.Visible", "True")
    Q_CLASSINFO("Default.VisibleFormula", "")

public:
    enum TprBandResizeMode : uint8_t { prbrmNone, prbrmMaxObj, prbrmMaxResizeObj, prbrmMinResizeObj };
    Q_ENUM(TprBandResizeMode)
    enum TprColDirectionType : uint8_t { prcdTopBottomLeftRight, prcdLeftRightTopBottom };
    Q_ENUM(TprColDirectionType)

    explicit TprBand(plat::TComponent* owner = nullptr);
    ~TprBand() override;

    TprBandType BandType() const;
    bool Placed = false;
    TprObjs ResizeObjs;
    TprBandResizeMode ResizeMode = prbrmNone;
    bool Visible = true;
    std::string VisibleFormula;
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // place in the page's design area
    bool CanSplit = false;
    std::string SubReportName;

    void SetVisibleFormula(const std::string& value);
    TprObjs& Objects() { return objects_; }
    const TprObjs& Objects() const { return objects_; }
    TprCustomPage* Page() const { return page_; }
    void SetPage(TprCustomPage* page);
    // The report that owns the band, or nullptr.
    TprCustomReport* Report() const;

    std::string GetCaption() const { return DoGetCaption(); }
    // Raises "Band [%s] already exists on this page" for a second title, summary, page header
    // or page footer of the same direction.
    virtual void CheckUnique(TprCustomPage* page) const;
    // Turns the names read from the extra properties into references.
    virtual void ResolveLinks();

    // Generation (first pass): makes the band's cells in the page's grid.
    virtual void Generate() {}
    // The design size (height or width) and the size after the objects were generated.
    virtual int GetSize() const { return 0; }
    int CalcGeneratedSize() const;
    // The band's printing settings for a row it made.
    virtual void FillBandInfo(struct TprGenBandInfo& info) const { (void)info; }

    // Streaming: the objects are the children, the page the parent, "ResizeObjs" an extra list.
    void GetChildren(const std::function<void(plat::TComponent*)>& proc) override;
    void SetParentComponent(plat::TComponent* parent) override;
    void DefineProperties(TprPropertyDefiner& definer) override;

    QString QVisibleFormula() const { return QString::fromStdString(VisibleFormula); }
    void SetQVisibleFormula(const QString& v) { SetVisibleFormula(v.toStdString()); }
    QString QSubReportName() const { return QString::fromStdString(SubReportName); }
    void SetQSubReportName(const QString& v) { SubReportName = v.toStdString(); }

protected:
    virtual std::string DoGetCaption() const { return prBandTypeCaption(BandType()); }
    void Notification(plat::TComponent* component, plat::TOperation operation) override;
    // The band's objects, in z-order, are set to it by the objects themselves.
    static std::vector<std::string> Names(const TprObjs& list);
    static std::vector<std::string> Names(const TprBands& list);

private:
    mutable int type_ = -1;
    TprCustomPage* page_ = nullptr;
    TprObjs objects_;
    std::vector<std::string> resizeNames_;
};

class TprCustomHBand : public TprBand {
    Q_OBJECT
    Q_PROPERTY(int Height MEMBER Height)
    Q_PROPERTY(bool UseVerticalBands MEMBER UseVerticalBands)
    Q_CLASSINFO("Default.UseVerticalBands", "False")
public:
    using TprBand::TprBand;
    int Height = 0;
    bool UseVerticalBands = false;
    int GetSize() const override { return Height; }
    // One cell when visible: the objects' first passes, the generated height, copies of
    // their generation records. Returns the cell, or nullptr when the band is not visible.
    struct TprGenCell* GenerateCell();
    void Generate() override { GenerateCell(); }
};

class TprCustomVBand : public TprBand {
    Q_OBJECT
    Q_PROPERTY(bool UseHorizontalBands MEMBER UseHorizontalBands)
    Q_PROPERTY(int Width MEMBER Width)
    Q_CLASSINFO("Default.UseHorizontalBands", "False")
public:
    using TprBand::TprBand;
    bool UseHorizontalBands = false;
    int Width = 0;
    int GetSize() const override { return Width; }
};

} // namespace auxreport
