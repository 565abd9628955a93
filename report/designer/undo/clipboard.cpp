#include "report/designer/undo/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "platform/component/classes.h"
#include "platform/rtl/streams.h"
#include "report/core/model/classes.h"
#include "report/core/model/component.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/report.h"
#include "report/core/model/serializer.h"
#include "report/core/model/services.h"
#include "report/core/xml/xml_escape.h"
#include "report/core/xml/xml_item.h"
#include "report/core/xml/xml_reader.h"
#include "report/designer/undo/designer_pictures.h"

namespace report {

namespace {

// Band kinds of which a page holds one.
constexpr const char* kSingleInstanceBands[] = {"TfrxReportTitle",  "TfrxReportSummary", "TfrxPageHeader",
                                                "TfrxPageFooter",   "TfrxColumnHeader",  "TfrxColumnFooter"};

bool InList(const TfrxObjectList& list, const TfrxComponent* object)
{
    return std::find(list.begin(), list.end(), object) != list.end();
}

bool IsSingleInstanceBand(const TfrxComponent* object)
{
    return std::any_of(std::begin(kSingleInstanceBands), std::end(kSingleInstanceBands),
                       [object](const char* name) { return frxClassName(object) == name; });
}

bool PageHasChildOfClass(TfrxPage* page, const TfrxComponent* object)
{
    return std::any_of(page->Objects().begin(), page->Objects().end(), [object](TfrxComponent* child) {
        return child->metaObject() == object->metaObject();
    });
}

bool IsDotMatrixObject(const TfrxComponent* object)
{
    return frxInheritsFrom(object, "TfrxDMPMemoView") || frxInheritsFrom(object, "TfrxDMPLineView") ||
           frxInheritsFrom(object, "TfrxDMPCommand");
}

// The attribute text without its Name pair (the name is given by the paste's own rules).
std::string WithoutName(const std::string& attributes)
{
    size_t at = 0;
    while ((at = attributes.find("Name=\"", at)) != std::string::npos) {
        if (at == 0 || attributes[at - 1] == ' ') {
            const size_t end = attributes.find('"', at + 6);
            if (end == std::string::npos)
                return attributes.substr(0, at);
            return attributes.substr(0, at) + attributes.substr(end + 1);
        }
        at += 6;
    }
    return attributes;
}

// The clipboard text after its header line: the lines joined with CR LF.
std::string ElementsOf(std::string_view text)
{
    std::string elements;
    bool header = true;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = text.size();
        if (!header) {
            if (!elements.empty())
                elements += "\r\n";
            elements += text.substr(pos, end - pos);
        }
        header = false;
        if (end == text.size())
            break;
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return elements;
}

} // namespace

// --- copying --------------------------------------------------------------------------------------

std::string TfrxClipboard::ElementOf(TfrxComponent* source, double minLeft, double minTop)
{
    TfrxPage* page = designer_->Page();
    std::unique_ptr<TfrxComponent> copy(
        plat::CreateComponentAs<TfrxComponent>(plat::RegisteredClassName(source), page));
    auto* sourcePicture = qobject_cast<TfrxPictureView*>(source);
    {
        const TfrxPicturesByIndex byIndex(pictureCache_, sourcePicture ? std::vector<TfrxPictureView*>{sourcePicture}
                                                                       : std::vector<TfrxPictureView*>());
        copy->Assign(source);
    }
    if (auto* copyPicture = qobject_cast<TfrxPictureView*>(copy.get()); copyPicture && pictureCache_) {
        copyPicture->IsPictureStored = false;
        copyPicture->IsImageIndexStored = true;
    }
    copy->SetLeft(source->Left() - minLeft);
    copy->SetTop(source->AbsTop() - minTop);
    TfrxXMLSerializer serializer;
    serializer.SetOwner(copy->GetReport());
    std::string element = "<" + frxClassName(copy.get());
    frxAppendXMLAttribute(element, "Name", source->Name());
    element += serializer.PropertiesToXML(copy.get());
    element += "/>";
    return element;
}

std::string TfrxClipboard::CopyText()
{
    std::string text(kHeader);
    text += "\n\r";
    TfrxPage* page = designer_->Page();
    if (!page)
        return text;
    const TfrxObjectList& selected = designer_->SelectedObjects();
    // Copies made while writing join the page, so the walk goes over a list of its own.
    const TfrxObjectList all = page->GetAllObjects();
    double minLeft = 100000, minTop = 100000;
    for (TfrxComponent* c : selected)
        if (InList(all, c)) {
            minLeft = std::min(minLeft, c->AbsLeft());
            minTop = std::min(minTop, c->AbsTop());
        }
    for (TfrxComponent* c : all) {
        if (!InList(selected, c))
            continue;
        text += ElementOf(c, minLeft, minTop);
        // A band copied without any of its objects brings all of them.
        const bool band = frxInheritsFrom(c, "TfrxBand");
        if (band && std::none_of(c->Objects().begin(), c->Objects().end(),
                                 [&selected](TfrxComponent* child) { return InList(selected, child); }))
            for (TfrxComponent* child : TfrxObjectList(c->Objects()))
                text += ElementOf(child, minLeft, minTop);
    }
    return text;
}

void TfrxClipboard::Copy()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(CopyText()));
}

bool TfrxClipboard::PasteAvailable() const
{
    try {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard && clipboard->text().startsWith(QString::fromLatin1(kHeader.data(), kHeader.size()));
    } catch (...) {
        return false;
    }
}

// --- pasting --------------------------------------------------------------------------------------

bool TfrxClipboard::Suits(TfrxComponent* object) const
{
    TfrxPage* page = designer_->Page();
    const bool dialogComponent = frxInheritsFrom(object, "TfrxDialogComponent");
    const bool dialogControl = frxInheritsFrom(object, "TfrxDialogControl");
    if (frxInheritsFrom(page, "TfrxDialogPage"))
        return dialogComponent || dialogControl;
    if (frxInheritsFrom(page, "TfrxDataPage"))
        return frxInheritsFrom(object, "TfrxCustomLineView") || frxInheritsFrom(object, "TfrxCustomMemoView") ||
               frxInheritsFrom(object, "TfrxShapeView") || dialogComponent;
    if (dialogControl)
        return false;
    if (frxInheritsFrom(page, "TfrxDMPPage"))
        return frxInheritsFrom(object, "TfrxBand") || IsDotMatrixObject(object);
    return !IsDotMatrixObject(object);
}

void TfrxClipboard::NameObject(TfrxComponent* object, const std::string& name) const
{
    TfrxReport* report = designer_->Report();
    const bool taken = designer_->IsPreviewDesigner() ? report->FindObject(name) != nullptr
                                                      : report->FindComponent(name) != nullptr;
    if (name.empty() || taken)
        object->MakeUniqueName();
    else
        object->SetName(name);
}

void TfrxClipboard::PasteText(std::string_view text)
{
    TfrxPage* page = designer_->Page();
    TfrxReport* report = designer_->Report();
    TfrxObjectList& selected = designer_->SelectedObjects();
    selected.clear();
    if (!page || !report)
        return;
    plat::TStringStream stream(ElementsOf(text));
    std::vector<TfrxComponent*> bands;
    while (stream.Position() < stream.Size()) {
        TfrxXMLItem item;
        std::unique_ptr<TfrxComponent> object;
        try {
            TfrxXMLReader reader(stream);
            reader.ReadRootItem(item);
            TfrxXMLSerializer serializer;
            serializer.SetOwner(report);
            object.reset(serializer.ReadComponentFromString(report, item.Name() + " " + WithoutName(item.Text())));
        } catch (const std::exception&) {
            break;
        }
        if (!object)
            break;
        const bool band = frxInheritsFrom(object.get(), "TfrxBand");
        if ((IsSingleInstanceBand(object.get()) && PageHasChildOfClass(page, object.get())) || !Suits(object.get()))
            continue;
        if (auto* picture = qobject_cast<TfrxPictureView*>(object.get()); picture && pictureCache_)
            frxRestoreViewPicture(*pictureCache_, *picture);
        TfrxComponent* parent = page;
        if (!band)
            for (auto it = bands.rbegin(); it != bands.rend(); ++it)
                if (object->Top() >= (*it)->Top() && object->Top() < (*it)->Top() + (*it)->Height()) {
                    parent = *it;
                    break;
                }
        if (parent != page)
            object->SetTop(object->Top() - parent->Top());
        object->SetParent(parent);
        object->SetIsDesigning(true);
        NameObject(object.get(), item.GetProp("Name"));
        object->SetGroupIndex(0);
        TfrxComponent* pasted = object.release();
        if (band)
            bands.push_back(pasted);
        designer_->Objects().push_back(pasted);
        if (pasted->Parent() == page)
            selected.push_back(pasted);
    }
    if (selected.empty())
        selected.push_back(page);
}

void TfrxClipboard::Paste()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard)
        PasteText(clipboard->text().toStdString());
}

} // namespace report
