#include "report/export/pdf/pdf_outline.h"

#include <cassert>
#include <cmath>
#include <memory>

#include "report/core/model/services.h"
#include "report/export/pdf/pdf_writer.h"

namespace report {

namespace {

struct TfrxPDFOutlineNode {
    int Number = 0;
    int Page = -1;       // position among the exported pages
    int Top = 0;         // pixels
    std::string Title;
    TfrxPDFOutlineNode* Parent = nullptr;
    std::vector<std::unique_ptr<TfrxPDFOutlineNode>> Children;
};

class OutlineBuilder {
public:
    OutlineBuilder(TfrxCustomOutline& outline, const std::vector<TfrxPDFExportedPage>& pages)
        : outline_(outline), pages_(pages)
    {
    }

    // The entries of the outline's current level (and below) under the parent, numbered from next.
    void Build(TfrxPDFOutlineNode& parent, int& next)
    {
        const int count = outline_.GetCount();
        for (int i = 0; i < count; ++i) {
            std::string title;
            int page = -1, top = 0;
            outline_.ReadItem(i, title, page, top);
            const int position = ExportedPosition(page);
            if (position < 0)
                continue;   // the entry and all below it
            auto node = std::make_unique<TfrxPDFOutlineNode>();
            node->Number = next++;
            node->Page = position;
            node->Top = top;
            node->Title = title;
            node->Parent = &parent;
            outline_.LevelToChild(i);
            Build(*node, next);
            outline_.LevelUp();
            parent.Children.push_back(std::move(node));
        }
    }

private:
    int ExportedPosition(int sourceIndex) const
    {
        for (size_t q = 0; q < pages_.size(); ++q)
            if (pages_[q].SourceIndex == sourceIndex)
                return static_cast<int>(q);
        return -1;
    }

    TfrxCustomOutline& outline_;
    const std::vector<TfrxPDFExportedPage>& pages_;
};

class OutlineWriter {
public:
    OutlineWriter(TfrxPDFWriter& writer, const std::vector<TfrxPDFExportedPage>& pages,
                  const TfrxPDFTextString& textString)
        : writer_(writer), pages_(pages), textString_(textString)
    {
    }

    void WriteRoot(const TfrxPDFOutlineNode& root)
    {
        [[maybe_unused]] const int number = writer_.ReserveObject();
        assert(number == root.Number);
        writer_.WriteLine(TfrxPDFWriter::ObjectHeader(root.Number));
        writer_.WriteLine("<<");
        writer_.WriteLine("/Type /Outlines");
        writer_.WriteLine("/Count " + std::to_string(root.Children.size()));
        writer_.WriteLine("/First " + TfrxPDFWriter::ObjectReference(root.Children.front()->Number));
        writer_.WriteLine("/Last " + TfrxPDFWriter::ObjectReference(root.Children.back()->Number));
        writer_.WriteLine(">>");
        writer_.WriteLine("endobj");
        WriteChildren(root);
    }

private:
    void WriteChildren(const TfrxPDFOutlineNode& parent)
    {
        for (size_t i = 0; i < parent.Children.size(); ++i) {
            const TfrxPDFOutlineNode& node = *parent.Children[i];
            [[maybe_unused]] const int number = writer_.ReserveObject();
            assert(number == node.Number);
            writer_.WriteLine(TfrxPDFWriter::ObjectHeader(node.Number));
            writer_.WriteLine("<<");
            writer_.WriteLine("/Title " + textString_(node.Title, node.Number));
            writer_.WriteLine("/Parent " + TfrxPDFWriter::ObjectReference(parent.Number));
            if (i > 0)
                writer_.WriteLine("/Prev " + TfrxPDFWriter::ObjectReference(parent.Children[i - 1]->Number));
            if (i + 1 < parent.Children.size())
                writer_.WriteLine("/Next " + TfrxPDFWriter::ObjectReference(parent.Children[i + 1]->Number));
            if (!node.Children.empty()) {
                writer_.WriteLine("/First " + TfrxPDFWriter::ObjectReference(node.Children.front()->Number));
                writer_.WriteLine("/Last " + TfrxPDFWriter::ObjectReference(node.Children.back()->Number));
                writer_.WriteLine("/Count " + std::to_string(node.Children.size()));
            }
            const TfrxPDFExportedPage& page = pages_[static_cast<size_t>(node.Page)];
            const long y = std::lround(page.Height - node.Top * 0.75);
            writer_.WriteLine("/Dest [" + TfrxPDFWriter::ObjectReference(page.Object) + " /XYZ 0 " + std::to_string(y) +
                              " 0]");
            writer_.WriteLine(">>");
            writer_.WriteLine("endobj");
            WriteChildren(node);
        }
    }

    TfrxPDFWriter& writer_;
    const std::vector<TfrxPDFExportedPage>& pages_;
    const TfrxPDFTextString& textString_;
};

} // namespace

int frxWritePDFOutline(TfrxPDFWriter& writer, TfrxCustomOutline& outline, const std::vector<TfrxPDFExportedPage>& pages,
                       const TfrxPDFTextString& textString)
{
    outline.LevelRoot();
    TfrxPDFOutlineNode root;
    root.Number = writer.ObjectCount() + 1;
    int next = root.Number + 1;
    OutlineBuilder(outline, pages).Build(root, next);
    outline.LevelRoot();
    if (root.Children.empty())
        return 0;
    OutlineWriter(writer, pages, textString).WriteRoot(root);
    return root.Number;
}

} // namespace report
