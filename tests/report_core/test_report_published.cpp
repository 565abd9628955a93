// The published properties of every report class: each declared default names a published
// property and is a value of its type, enumerations are known to the meta-object system, and the
// published order of a few classes is the stored order.
#include <gtest/gtest.h>

#include <QMetaProperty>

#include "platform/component/classes.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/datasets/db_dataset.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/views/shape_view.h"

using namespace report;

namespace {

const std::vector<std::string>& ClassNames()
{
    static const std::vector<std::string> names = {
        "TfrxView", "TfrxShapeView", "TfrxMemoView", "TfrxSysMemoView", "TfrxLineView", "TfrxPictureView",
        "TfrxReportTitle", "TfrxReportSummary", "TfrxPageHeader", "TfrxPageFooter", "TfrxHeader", "TfrxFooter",
        "TfrxMasterData", "TfrxDetailData", "TfrxSubdetailData", "TfrxDataBand4", "TfrxDataBand5", "TfrxDataBand6",
        "TfrxGroupHeader", "TfrxGroupFooter", "TfrxChild", "TfrxColumnHeader", "TfrxColumnFooter", "TfrxOverlay",
        "TfrxNullBand", "TfrxSubreport", "TfrxReportPage", "TfrxDialogPage", "TfrxDataPage", "TfrxUserDataSet",
        "TfrxDBDataset"};
    return names;
}

std::vector<std::string> PropertyNames(const QMetaObject* meta)
{
    std::vector<std::string> names;
    for (int i = 0; i < meta->propertyCount(); ++i) names.push_back(meta->property(i).name());
    return names;
}

} // namespace

TEST(ReportPublished, DefaultsNamePublishedPropertiesOfTheirType)
{
    frxRegisterViewClasses();
    frxRegisterBandClasses();
    frxRegisterPageClasses();
    frxRegisterDataSetClasses();
    for (const auto& name : ClassNames()) {
        const QMetaObject* meta = plat::FindClassMeta(name);
        ASSERT_NE(meta, nullptr) << name;
        for (int i = 0; i < meta->classInfoCount(); ++i) {
            const std::string key = meta->classInfo(i).name();
            if (key.rfind("Default.", 0) != 0) continue;
            const std::string prop = key.substr(8);
            const int index = meta->indexOfProperty(prop.c_str());
            ASSERT_GE(index, 0) << name << " " << key;
            const QMetaProperty p = meta->property(index);
            const std::string value = meta->classInfo(i).value();
            if (p.isFlagType()) {
                EXPECT_EQ(value, "[]") << name << " " << key; // sets default to empty
            } else if (p.isEnumType()) {
                bool ok = false;
                p.enumerator().keyToValue(value.c_str(), &ok);
                EXPECT_TRUE(ok) << name << " " << key << "=" << value;
            } else if (p.typeId() == QMetaType::Bool) {
                EXPECT_TRUE(value == "True" || value == "False") << name << " " << key;
            } else {
                bool ok = false;
                QString::fromStdString(value).toLongLong(&ok);
                EXPECT_TRUE(ok) << name << " " << key << "=" << value;
            }
        }
        // Every enumeration-typed property is known as one.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            const std::string type = p.typeName();
            if (type.find("::Tfrx") != std::string::npos && type.back() != '*') {
                EXPECT_TRUE(p.isEnumType() || p.isFlagType()) << name << "." << p.name() << " " << type;
            }
        }
    }
}

TEST(ReportPublished, StoredOrderOfSomeClasses)
{
    auto slice = [](const QMetaObject* meta, const std::string& from, size_t count) {
        auto names = PropertyNames(meta);
        auto it = std::find(names.begin(), names.end(), from);
        return std::vector<std::string>(it, it + std::min<size_t>(count, names.end() - it));
    };
    EXPECT_EQ(slice(&TfrxMasterData::staticMetaObject, "Description", 4),
              (std::vector<std::string>{"Description", "Font", "Height", "Left"}));
    EXPECT_EQ(slice(&TfrxMasterData::staticMetaObject, "AllowSplit", 6),
              (std::vector<std::string>{"AllowSplit", "Child", "Columns", "ColumnWidth", "ColumnGap", "DataSet"}));
    EXPECT_EQ(slice(&TfrxMemoView::staticMetaObject, "Align", 3),
              (std::vector<std::string>{"Align", "Printable", "ShiftMode"}));
    EXPECT_EQ(slice(&TfrxMemoView::staticMetaObject, "StretchMode", 6),
              (std::vector<std::string>{"StretchMode", "FirstParaBreak", "LastParaBreak", "Cursor", "TagStr", "URL"}));
    EXPECT_EQ(slice(&TfrxDBDataset::staticMetaObject, "Enabled", 5),
              (std::vector<std::string>{"Enabled", "RangeBegin", "RangeEnd", "RangeEndCount", "UserName"}));
    EXPECT_EQ(slice(&TfrxFrame::staticMetaObject, "Color", 7),
              (std::vector<std::string>{"Color", "DropShadow", "ShadowColor", "ShadowWidth", "Style", "Typ", "Width"}));
}

TEST(ReportPublished, ViewsAlignInsideTheirBand)
{
    TfrxMasterData band(nullptr);
    band.SetBounds(0, 0, 300, 40);
    auto* memo = new TfrxMemoView(&band);
    memo->SetBounds(10, 5, 50, 10);
    memo->SetAlign(TfrxView::baClient);
    band.ApplyChildAlignment();
    EXPECT_EQ(memo->Left(), 0);
    EXPECT_EQ(memo->Width(), 300);
    EXPECT_EQ(memo->Height(), 40);
}
