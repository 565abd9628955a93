#pragma once
// TfrxPreviewPages, the prepared report: everything the engine produces while it runs a
// template, held in one XML document whose root is "preparedreport". A prepared page is a list
// of elements, one per printed object, each naming a source object (a copy of the template
// object made once per template page, known by a short name of the dictionary) and holding only
// the attributes in which the printed object differs from it. Pages are turned back into
// objects on demand and kept in a small cache; finished pages can be swapped out to the
// document's swap file. The same document, written to a stream, is the prepared-report file
// (.zp3).
//
// Its methods lie on two floors: the prepared pages (prepared/preview_pages*.cpp) own the
// document, its pages, drawing and files; printing (printing/preview_pages_print.cpp) owns
// Print and Export.
#include <QUrl>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/core/model/serializer.h"
#include "report/core/model/services.h"
#include "report/core/prepared/dictionary.h"
#include "report/core/prepared/outline.h"
#include "report/core/prepared/picture_cache.h"
#include "report/core/xml/xml_document.h"

namespace report {

class TfrxCustomMemoView;
class TfrxReportPage;

// Opens a link of a report object that is neither "@page" nor "#anchor": http, https, mailto
// and file links (a document, never a program) go to the desktop's handler; anything else is
// refused. False when nothing was opened.
bool frxOpenURL(const std::string& url);
// What frxOpenURL hands the link to (QDesktopServices::openUrl unless replaced, as tests do).
std::function<bool(const QUrl&)>& frxOpenURLHook();

// Whether printed copies of the object go into prepared pages (not dialog components nor
// subreports).
bool frxIsInPreparedPages(const TfrxComponent* object);
// Writes a whole page with its objects into the element, by class names and names, as the
// template serializer writes templates (named by the page's class).
void frxWritePageElement(TfrxReportPage& page, TfrxXMLItem& element);
// Whether the object is written with all its attributes against its source (views other than
// text, line, shape and picture objects) rather than by its own difference writer.
bool frxIsStoredWhole(const TfrxComponent* object);

class TfrxPreviewPages : public TfrxCustomPreviewPages {
public:
    explicit TfrxPreviewPages(TfrxReport* report);
    ~TfrxPreviewPages() override;

    int GetCount() override;
    std::shared_ptr<TfrxReportPage> GetPage(int index) override;
    void GetPageSize(int index, int& width, int& height) override;
    void Clear() override;
    void Initialize() override;

    // --- building ---
    void AddObject(TfrxComponent* object) override;
    void AddPage(TfrxReportPage* page) override;
    void AddSourcePage(TfrxReportPage* page) override;
    void AddToSourcePage(TfrxComponent* object) override;
    void MarkPassStart() override;
    void DiscardFirstPass() override;
    void CutObjects(int index) override;
    void Finish() override;
    void IncLogicalPageNumber() override;
    void ResetLogicalPageNumber() override;
    void PasteObjects(double x, double y) override;
    void ShiftAnchors(int from, int newTop) override;
    void AddPicture(TfrxPictureView* picture) override;
    bool BandExists(TfrxBand* band) override;
    int GetPageObjectCount() override;
    int GetAnchorCurPosition() override;
    double GetLastY(double x = 0) override;
    int GetLogicalPageNo() override;
    int GetLogicalTotalPages() override;

    // --- drawing and editing ---
    void AddEmptyPage(int index) override;
    void DeletePage(int index) override;
    void ModifyPage(int index, TfrxReportPage* page) override;
    void DrawPage(int index, plat::TCanvas& canvas, double scaleX, double scaleY, double offsetX,
                  double offsetY) override;
    void HandleObjectAtPoint(int index, int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                             double scale, double offsetX, double offsetY, bool click, TfrxHitResult& result,
                             bool doubleClick = false) override;
    void AddFrom(TfrxReport* report) override;

    // --- files, printing, exporting ---
    void LoadFromStream(plat::TStream& stream, bool allowPartialLoading = false) override;
    void SaveToStream(plat::TStream& stream) override;
    bool LoadFromFile(const std::string& fileName, bool failIfMissing = false) override;
    void SaveToFile(const std::string& fileName) override;
    bool Print() override;
    bool Export(TfrxCustomExportFilter& filter) override;

    // --- anchors ---
    // An anchor of that name at the current page and the engine's current Y.
    void AddAnchor(const std::string& name) override;
    // The last anchor of that name (case ignored); none when absent.
    TfrxXMLItem* LookupAnchor(const std::string& name);
    // That anchor's page, 1-based; 1 when absent.
    int GetAnchorPage(const std::string& name) override;

    // The engine's page of the template takes the given size (pixels): custom paper.
    void UpdatePageDimensions(TfrxReportPage* page, double width, double height);
    void ClearPageCache() override;
    void DropBuiltPages() override;
    // After the source objects were edited (the designer's "Show template"): their descriptions
    // are taken again and the built pages dropped, so the pages show the edits.
    void SourcePagesChanged();
    // The page whose paper, margins, bins and duplex a prepared page has: its source page, or the
    // built page when it is a whole page of its own; none for an index out of range.
    std::shared_ptr<TfrxReportPage> PageLayout(int index);
    // The source object of a short name; none when absent or gone.
    TfrxComponent* FindSourceObject(const std::string& shortName) const;
    // The element of the current page (swapped in); none without one.
    TfrxXMLItem* CurrentPageElement();

    // --- state read by printing, the preview and tests ---
    TfrxXMLDocument& Document() { return store_->Document; }
    TfrxDictionary& Dictionary() { return store_->Dictionary; }
    TfrxPictureCache& PictureCache() { return store_->Pictures; }
    TfrxOutline& OutlineItems() { return *outline_; }
    int SourcePageCount() const { return static_cast<int>(store_->SourcePages.size()); }
    TfrxReportPage* SourcePage(int index) const;
    // The printed objects written onto the page (0-based), those inside others included; 0 for a
    // page swapped out to the file cache.
    int PageObjectCount(int index);
    // Indexes of the built pages the cache holds, the most recent first.
    std::vector<int> CachedPages() const;
    // The copy being printed (0 when not printing) and the scale text objects print with.
    int CopyNo() const { return copyNo_; }
    void SetCopyNo(int copy) { copyNo_ = copy; }
    double PrintScale() const { return printScale_; }
    void SetPrintScale(double scale) { printScale_ = scale; }
    // The accounted size of page elements added since the last swap (bytes).
    int64_t AccountedSize() const { return accountedSize_; }

private:
    // What a load replaces as a whole: built aside, then swapped in.
    struct TStore {
        TfrxXMLDocument Document;
        TfrxDictionary Dictionary;
        TfrxPictureCache Pictures;
        std::vector<std::unique_ptr<TfrxReportPage>> SourcePages;
        // What a source object's printed copies are built from: its class name, with all its
        // attributes unless it is stored whole.
        std::unordered_map<const TfrxComponent*, TfrxObjectDescription> BaseDescriptions;
        // What built pages are copied from: each source page's stored values, written when a
        // page of it is first built and dropped with the page cache (ClearPageCache).
        std::unordered_map<const TfrxReportPage*, TfrxObjectDescription> PageDescriptions;
        // What a text object used again for a printed copy of a source object takes first: an
        // object built from the source's description alone, made when first asked for and
        // dropped with the page cache; none where the description names other objects.
        std::unordered_map<const TfrxComponent*, std::unique_ptr<TfrxCustomMemoView>> Prototypes;
        TStore();
        ~TStore();
        // The description of one of the store's source objects; none for any other object.
        TfrxObjectDescription* DescriptionOf(const TfrxComponent* source);

    private:
        // The source objects asked for last, by their address: the engine writes the same few
        // objects over and over, and a lookup in the map costs more than the rest of the
        // bookkeeping of a printed object. Descriptions are never removed while the store
        // lives, so an entry never goes stale.
        static constexpr size_t kRecent = 64;
        std::array<std::pair<const TfrxComponent*, TfrxObjectDescription*>, kRecent> recent_{};
    };
    struct TCachedPage {
        int Index;
        std::shared_ptr<TfrxReportPage> Page;
    };

    TfrxXMLItem* PagesElement();
    TfrxXMLItem* Section(const char* name);
    TfrxXMLItem* FindSection(const char* name) const;
    bool Running() const;
    bool FinalPass() const;
    bool InFinalOfDoublePass() const;

    // Building source pages.
    std::unique_ptr<TfrxComponent> CopyObject(TfrxComponent* source, TfrxComponent* owner);
    void CopyChildren(TfrxComponent* source, TfrxComponent* copy);
    void EnterSourceObject(TfrxComponent* copy, TfrxComponent* original, const std::string& prefix);
    TfrxObjectDescription BaseDescriptionOf(TfrxComponent* copy);

    // Writing objects into page elements.
    // As a record of the page at that level (0 for the page's own objects) with its children.
    void WriteObject(TfrxXMLItem* page, int level, TfrxComponent* object, bool classNames, bool finalPass);
    // What writing needs to know of an object's class.
    struct TWrittenClass {
        bool InPages;
        bool Whole;
        bool Picture;
        // Written by the text object's own difference writer.
        bool TextObject;
        bool Band;
        // A band whose differences are the base ones (written straight into the text).
        bool BaseDifferences;
    };
    TWrittenClass WrittenClassOf(const QMetaObject* meta);
    // What writing found of an object met before: its class's answers and whether its source
    // link was one of this store's source objects, for as long as the object keeps its class
    // and link. The engine writes the same objects over and over: looking them up here costs
    // less than asking the class and the store each time.
    struct TWrittenObject {
        const TfrxComponent* Object = nullptr;
        const QMetaObject* Meta = nullptr;
        const TfrxComponent* Link = nullptr;
        bool LinkInStore = false;
        // The link is of the object's own class (as the store's copies are).
        bool LinkOfItsClass = false;
        TWrittenClass Class{};
    };
    TWrittenObject& WrittenObjectOf(const TfrxComponent* object)
    {
        const auto address = reinterpret_cast<uintptr_t>(object);
        TWrittenObject& known = writtenObjects_[(address >> 4 ^ address >> 12) % writtenObjects_.size()];
        // Only copies of one object (of its class) share its link: an object met before at this
        // address with the same link and class is written as it was then.
        if (known.Object != object || known.Link != object->SourceLink() || !known.Link ||
            known.Meta != object->metaObject())
            Know(known, object);
        return known;
    }
    void Know(TWrittenObject& known, const TfrxComponent* object);
    // The object's differences from its source, appended to the text given.
    // A first pass of two writes only the base differences.
    void AppendDifferences(std::string& out, TfrxComponent* object, TfrxComponent* source,
                           const TWrittenObject& written, bool finalPass);
    // The source object an object was printed from; none when it has none in this store.
    TfrxComponent* SourceOf(TfrxComponent* object, TWrittenObject& known) const;

    // Building pages from elements.
    std::shared_ptr<TfrxReportPage> BuildPage(TfrxXMLItem* element);
    TfrxComponent* NewPageLike(TfrxReportPage& source);
    void BuildObjects(TfrxXMLItem* element, TfrxComponent* parent, TfrxXMLSerializer& serializer);
    // One printed object from its name and attribute text; none when its source object is gone.
    TfrxComponent* BuildObject(const std::string& name, std::string_view text, TfrxComponent* parent,
                               TfrxXMLSerializer& serializer);
    // Text objects of built pages no longer held, kept to be used again for the pages built next:
    // an export builds every page's objects, thousands of them, and frees them after the page.
    // Pages hold it weakly: one freed after the store is simply freed.
    struct TSpareObjects {
        static constexpr size_t kMax = 4096;
        std::vector<std::unique_ptr<TfrxCustomMemoView>> Memos;
        // The font a new object starts with, before its parent's (known once asked for).
        plat::TFont StartFont;
        bool StartFontKnown = false;
        TSpareObjects();
        ~TSpareObjects();
        // Takes the text objects below the object (a page about to be freed) out of its tree.
        void TakeFrom(TfrxComponent& object) noexcept;
    };
    // A spare text object made a printed copy of the source under the parent, as a new one built
    // from the source's description would be before its differences; none when there is no spare
    // one or a new one may differ from it (another class, a parent's font of its own).
    TfrxCustomMemoView* ReusedMemo(TfrxComponent& source, TfrxObjectDescription& description, TfrxComponent* parent);
    void CachePage(int index, std::shared_ptr<TfrxReportPage> page);
    void ReportMissingSource(const std::string& shortName);
    int SourceIndexOf(const TfrxXMLItem* pageElement) const;

    // Editing.
    void CopyOutline(TfrxCustomOutline& from, int firstPage);

    // Files.
    void ReadSections(TStore& store);
    void CheckPages(TStore& store) const;
    void WriteSections();
    void UseStore(std::unique_ptr<TStore> store);

    std::unique_ptr<TStore> store_;
    TfrxOutline* outline_ = nullptr;
    TfrxXMLItem* pagesElement_ = nullptr;
    std::deque<TCachedPage> pageCache_;
    std::shared_ptr<TSpareObjects> spare_;
    std::vector<std::pair<const QMetaObject*, TWrittenClass>> writtenClasses_;
    // Objects written, by their address; emptied with the store.
    std::array<TWrittenObject, 256> writtenObjects_{};
    // What writing objects keeps from one object to the next for its storage: the attribute
    // text and, per level, the children being written.
    std::string recordText_;
    std::vector<TfrxObjectList> childLists_;
    int64_t accountedSize_ = 0;
    int firstPageMark_ = -1, objectMark_ = 0, outlineMark_ = 0;
    int logicalPageCounter_ = 0;
    double lastY_ = 0;
    int copyNo_ = 0;
    double printScale_ = 1;
    bool missingReported_ = false;
};

} // namespace report
