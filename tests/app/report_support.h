#pragma once
// Shared helpers of the report form tests: in-memory lists named like the forms' own and the
// texts the page store keeps.
#include <QFile>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/report_forms.h"
#include "platform/bandreport/page_store.h"
#include "platform/data/client_dataset.h"
#include "platform/rtl/sysutils.h"

namespace reporttest {

struct FieldDef {
    const char* name;
    plat::TFieldType type;
};

// An in-memory list named "qZest" with the fields and rows given.
inline std::unique_ptr<plat::TClientDataSet> MakeList(const std::vector<FieldDef>& fields,
                                                      const std::vector<std::vector<plat::Variant>>& rows)
{
    auto data = std::make_unique<plat::TClientDataSet>();
    data->SetName("qZest");
    for (const FieldDef& f : fields)
        data->AddField(f.name, f.type, f.type == plat::TFieldType::ftString ? 60 : 0);
    data->CreateDataSet();
    for (const auto& row : rows)
        data->AppendRecord(row);
    data->First();
    return data;
}

// The texts of a page, trimmed (amounts are padded by their mask).
inline std::vector<std::string> PageTexts(const plat::TPreparedPages& pages, int index)
{
    std::vector<std::string> texts;
    for (const plat::TDrawOp* op : pages.Texts(index))
        texts.push_back(plat::Trim(op->Text));
    return texts;
}

inline int CountText(const plat::TPreparedPages& pages, int index, const std::string& text)
{
    const auto texts = PageTexts(pages, index);
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

inline bool HasText(const plat::TPreparedPages& pages, int index, const std::string& text)
{
    return CountText(pages, index, text) > 0;
}

// The text printed right of a caption on the same line (the first one after it).
inline std::string TextRightOf(const plat::TPreparedPages& pages, int index, const std::string& caption,
                               double fromLeft = 0)
{
    const plat::TDrawOp* label = pages.FindText(index, caption);
    if (!label)
        return "<no " + caption + ">";
    const plat::TDrawOp* best = nullptr;
    for (const plat::TDrawOp* op : pages.Texts(index))
        if (op != label && std::abs(op->Rect.top() - label->Rect.top()) < 0.5 && op->Rect.left() > label->Rect.left() &&
            op->Rect.left() >= fromLeft && (!best || op->Rect.left() < best->Rect.left()))
            best = op;
    return best ? plat::Trim(best->Text) : "<nothing>";
}

inline std::string ReadText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

} // namespace reporttest
