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
#include "auxreport/core/generation/report_obj.h"
#include "platform/graphics/types.h"

class QPainter;

namespace auxreport {

class TprCustomReport;
class TprCustomPage;
class TprGroup;
class TprBand;
class TprCustomHBand;
class TprGenBandInfo;
class TprGenGrid;
struct TprGenCell;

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
    // Found by address only: a component being destroyed may be passed.
    void Remove(const plat::TComponent* band);
    // The first band of a type, -1 when none.
    int IndexOfType(TprBandType type) const;
    // By component name, ignoring case; -1 when none.
    int IndexByName(const std::string& name) const;
    // Raises "Band with name [%s] not found".
    TprBand* FindByName(const std::string& name) const;
    // Swaps two bands of the list by identity (nothing when either is missing).
    void Exchange(const TprBand* a, const TprBand* b);
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<TprBand*> items_;
};

// Whether a band is a horizontal band using vertical bands, or a vertical one using
// horizontal bands: the bands whose cells are crossings.
bool prUsesVerticalBands(const TprBand* band);
bool prUsesHorizontalBands(const TprBand* band);

// A horizontal band crossing the vertical bands it uses: the vertical bands generate their
// cells for it, and OnCell hears of every crossing cell made with the objects it received.
struct TprCrossing {
    TprCustomHBand* Band = nullptr;
    std::function<void(TprBand* vertBand, TprGenCell* cell, const TprObjs& objects)> OnCell;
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
    bool IsHorizontal() const { return prIsHorizontalBandType(BandType()); }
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
    TprCustomReport* Report() const
    {
        return keptOwner_ && keptOwner_ == Owner() ? keptReport_ : FindReport();
    }
    // While a report generates, its bands answer Report() (asked for every generated object)
    // from what they found at the start, as long as their owner stays the same; the report
    // ends this when it has done.
    void KeepReportWhileGenerating(bool keep);
    plat::TRect Rect() const { return plat::TRect{Left, Top, Right, Bottom}; }
    void SetRect(const plat::TRect& r);

    std::string GetCaption() const { return DoGetCaption(); }
    // Raises "Band [%s] already exists on this page" for a second title, summary, page header
    // or page footer of the same direction.
    virtual void CheckUnique(TprCustomPage* page) const;
    // Turns the names read from the extra properties into references.
    virtual void ResolveLinks();
    // Every template link of the report hears of the band; the template becomes modified.
    void NotifyChanged();

    // Generation.
    // +1 for group headers, -1 for group footers: where the rows of the group's detail lie.
    virtual int GetDetailDirection() const { return 0; }
    // The design size: the height of a horizontal band, the width of a vertical one.
    virtual int GetSize() const { return 0; }
    // The size after the objects of the list were generated, by ResizeMode.
    int CalcGeneratedSize(const TprObjs& objects) const;
    int CalcGeneratedSize() const { return CalcGeneratedSize(objects_); }
    // The band's printing settings for a row or column it made.
    virtual void FillBandInfo(TprGenBandInfo& info) const;
    virtual void BeginNesting() {}
    virtual void EndNesting() {}
    // The first pass of one band instance: its cells in the page's grid. Returns the cell
    // made, or nullptr.
    virtual TprGenCell* Generate(const TprCrossing* crossing)
    {
        (void)crossing;
        return nullptr;
    }
    // Places the band in the design area, taking its room from area.
    virtual void Arrange(plat::TRect& area) { (void)area; }
    virtual void InitDataSet() {}
    // The design-time look.
    virtual void DrawDesign(QPainter* painter, const QRect& rect) { (void)painter, (void)rect; }

    // Design-time behaviour.
    void DsgnDefinePopupMenu(QMenu* menu) override;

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
    void RemovalsNotification(const std::vector<plat::TComponent*>& removed, const plat::TComponentSet& gone) override;
    // The kind's own popup items, after "Visible" and "Size".
    virtual void AddKindMenuItems(QMenu* menu) { (void)menu; }
    // A check item toggling flag, reported to the report.
    void AddToggleItem(QMenu* menu, int textId, bool& flag);
    void AddToggleItem(QMenu* menu, const std::string& caption, bool& flag);
    // A separator, unless the menu is empty.
    static void AddSeparator(QMenu* menu);
    // The grid of the band's page.
    TprGenGrid& Grid() const;
    // Whether the band prints now (Visible and its formula); a formula that cannot be
    // calculated yet counts as true and is returned as the parser's key in deferredKey.
    bool IsVisibleNow(std::string& deferredKey) const;
    // The band's objects run their first passes; the generated records go into the cell.
    void RunFirstPasses(const TprObjs& objects) const;
    static void TakeRecords(const TprObjs& objects, TprGenCell& cell);
    static std::vector<std::string> Names(const TprObjs& list);
    static std::vector<std::string> Names(const TprBands& list);

private:
    TprCustomReport* FindReport() const;

    mutable int type_ = -1;
    TprCustomPage* page_ = nullptr;
    plat::TComponent* keptOwner_ = nullptr; // the owner the kept report was found for
    TprCustomReport* keptReport_ = nullptr;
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
    void BeginNesting() override;
    void EndNesting() override;
    // One cell of the band, or, on a cross-tab page with UseVerticalBands, the cells where the
    // vertical detail bands cross it.
    TprGenCell* Generate(const TprCrossing* crossing) override;
    void Arrange(plat::TRect& area) override;

    uint8_t DsgnAllowResizeHandles() const override { return 34; }
    uint8_t DsgnAllowResizeSides() const override { return 8; }
    bool DsgnAllowLinkWith(const TprDesignComponent* other) const override;
    void DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed) override;
    void DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed) override;

protected:
    // The band's own cell, without crossing vertical bands.
    TprGenCell* GenerateOwnCell();
    // A check item "Use vertical bands" for the kinds that offer it.
    void AddUseVerticalBandsItem(QMenu* menu);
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
    void BeginNesting() override;
    void EndNesting() override;
    // The band's cell in the next column, crossing the horizontal band when it uses it.
    TprGenCell* Generate(const TprCrossing* crossing) override;
    void Arrange(plat::TRect& area) override;

    uint8_t DsgnAllowResizeHandles() const override { return 136; }
    uint8_t DsgnAllowResizeSides() const override { return 4; }
    bool DsgnAllowLinkWith(const TprDesignComponent* other) const override;
    void DsgnAddLink(TprDesignComponent* other, int linkType, bool& changed) override;
    void DsgnResize(int dTop, int dLeft, int dBottom, int dRight, bool& changed) override;

protected:
    void AddUseHorizontalBandsItem(QMenu* menu);
};

} // namespace auxreport
