// Assign copies an object's stored properties as writing them to a template and reading them
// back does, for every kind of object a template can hold.
#include <gtest/gtest.h>

#include <QMetaEnum>

#include "platform/component/classes.h"
#include "platform/component/properties.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/streams.h"
#include "report/core/model/bands/band.h"
#include "report/core/model/classes.h"
#include "report/core/model/datasets/dataset.h"
#include "report/core/model/dialogs/dialog_control.h"
#include "report/core/model/objects/memo_view.h"
#include "report/core/model/objects/picture_view.h"
#include "report/core/model/pages/dialog_page.h"
#include "report/core/model/pages/report_page.h"
#include "report/core/model/published_strings.h"
#include "report/core/model/report.h"

using namespace report;

namespace {

struct AssignKinds : ::testing::Test {
    void SetUp() override
    {
        frxRegisterReportCoreClasses();
        page = new TfrxReportPage(&report);
        page->SetName("Page1");
        band = new TfrxMasterData(&report);
        band->SetParent(page);
        band->SetName("MasterData1");
        dialog = new TfrxDialogPage(&report);
        dialog->SetName("Dialog1");
        dataSet = new TfrxUserDataSet(&report);
        dataSet->SetName("Pozycje");
        linked = new TfrxMemoView(band);
        linked->SetName("Linked");
    }

    // A new object of the class where objects of its kind stand: views on the band, bands on the
    // page, dialog controls on the dialog page, pages and the rest on the report.
    TfrxComponent* Make(const std::string& className)
    {
        std::unique_ptr<plat::TComponent> probe;
        try {
            probe.reset(plat::CreateComponent(className, nullptr));
        } catch (const plat::EClassNotFound&) {
            return nullptr; // a class of nested objects, made by their owners
        }
        auto* kind = qobject_cast<TfrxComponent*>(probe.get());
        if (!kind || qobject_cast<TfrxReport*>(kind))
            return nullptr;
        TfrxComponent* parent = &report;
        if (qobject_cast<TfrxDialogControl*>(kind))
            parent = dialog;
        else if (qobject_cast<TfrxBand*>(kind))
            parent = page;
        else if (qobject_cast<TfrxView*>(kind))
            parent = band;
        probe.reset();
        return qobject_cast<TfrxComponent*>(plat::CreateComponent(className, parent));
    }

    // Sets every stored property to a value other than its default (references to an object of
    // the report that fits, floats to values a decimal text of fifteen digits does not hold).
    void Fill(QObject* object, int depth)
    {
        using K = plat::TPropKind;
        for (const plat::TPropInfo& prop : plat::PublishedProps(object->metaObject())) {
            if (prop.Name == "Name" || !prop.Stored())
                continue;
            const QVariant now = prop.Meta.read(object);
            try {
                switch (prop.Kind) {
                case K::Integer:
                case K::Int64: prop.Meta.write(object, QVariant(now.toLongLong() + 3)); break;
                case K::Bool: prop.Meta.write(object, QVariant(!now.toBool())); break;
                case K::Char: prop.Meta.write(object, QVariant(QChar(u'Ż'))); break;
                case K::Float: prop.Meta.write(object, QVariant(now.toDouble() + 10.0 / 3)); break;
                case K::String:
                    prop.Meta.write(object, QVariant(QString::fromUtf8("Zażółć \"<&>\"\t😀 ") +
                                                     QString::fromStdString(prop.Name)));
                    break;
                case K::Enum: {
                    const QMetaEnum e = prop.Meta.enumerator();
                    plat::SetPropValue(object, prop, QVariant(e.value(e.keyCount() - 1)));
                    break;
                }
                case K::Set: {
                    const QMetaEnum e = prop.Meta.enumerator();
                    plat::SetPropValue(object, prop, QVariant(e.value(0) | e.value(e.keyCount() - 1)));
                    break;
                }
                case K::Object: FillObject(object, prop, now.value<QObject*>(), depth); break;
                default: break;
                }
            } catch (const std::exception&) {
                // A value the property refuses keeps the one it had.
            }
        }
        if (auto* component = qobject_cast<TfrxComponent*>(object); component && component->HasStoredText())
            component->SetStoredText("[1 + 1] Zażółć\r\n\t\"<druga>\" linia");
    }

    void FillObject(QObject* object, const plat::TPropInfo& prop, QObject* sub, int depth)
    {
        const QMetaObject* type = prop.Meta.metaType().metaObject();
        if (type && type->inherits(&plat::TComponent::staticMetaObject)) {
            for (QObject* candidate : {static_cast<QObject*>(linked), static_cast<QObject*>(band),
                                       static_cast<QObject*>(page), static_cast<QObject*>(dataSet)})
                if (candidate != object && candidate->metaObject()->inherits(type) &&
                    prop.Meta.write(object, QVariant::fromValue(candidate)))
                    return;
        } else if (auto* strings = qobject_cast<TfrxPublishedStrings*>(sub)) {
            strings->SetStoredText("pierwsza\r\n  druga");
        } else if (sub && depth < 3) {
            Fill(sub, depth + 1);
        }
    }

    static std::string Stored(TfrxComponent& object)
    {
        plat::TStringStream out;
        object.SaveToStream(out, false, true);
        return out.DataString();
    }

    TfrxReport report;
    TfrxReportPage* page = nullptr;
    TfrxMasterData* band = nullptr;
    TfrxDialogPage* dialog = nullptr;
    TfrxUserDataSet* dataSet = nullptr;
    TfrxMemoView* linked = nullptr;
};

TEST_F(AssignKinds, EveryKindCopiesAsThroughItsText)
{
    plat::TBitmap bitmap(3, 2);
    bitmap.Canvas().Brush().SetColor(plat::clRed);
    bitmap.Canvas().FillRect({0, 0, 3, 2});
    plat::TStringStream bitmapBytes;
    bitmap.SaveToStream(bitmapBytes);

    int kinds = 0;
    for (const std::string& className : plat::RegisteredClassNames()) {
        TfrxComponent* source = Make(className);
        if (!source)
            continue;
        SCOPED_TRACE(className);
        ++kinds;
        Fill(source, 0);
        if (auto* picture = qobject_cast<TfrxPictureView*>(source)) {
            bitmapBytes.SetPosition(0);
            picture->LoadPictureFromStream(bitmapBytes);
        }
        // The target's own children go, as loading clears it.
        TfrxComponent* throughText = Make(className);
        new TfrxMemoView(throughText);
        TfrxComponent* typed = Make(className);
        new TfrxMemoView(typed);

        report.Errors().Clear();
        plat::TMemoryStream text;
        source->SaveToStream(text, false, true);
        text.SetPosition(0);
        throughText->LoadFromStream(text);
        const std::string errorsThroughText = report.Errors().Text();
        report.Errors().Clear();
        typed->Assign(source);

        EXPECT_EQ(Stored(*typed), Stored(*throughText));
        EXPECT_NE(Stored(*typed), Stored(*Make(className))) << "nothing was filled";
        EXPECT_EQ(report.Errors().Text(), errorsThroughText);
        EXPECT_TRUE(typed->Objects().empty());
        EXPECT_EQ(typed->Name(), "");
        // Every digit of a position is kept.
        EXPECT_EQ(typed->Left(), source->Left());
    }
    EXPECT_GE(kinds, 30);
}

TEST_F(AssignKinds, ReferencesAndPicturesArriveAsTheSourceHasThem)
{
    auto* source = new TfrxMemoView(band);
    source->SetFlowTo(linked);
    source->SetDataSet(dataSet);
    auto* target = new TfrxMemoView(page);
    target->Assign(source);
    EXPECT_EQ(target->FlowTo(), linked);
    EXPECT_EQ(target->DataSet(), dataSet);

    // Outside a report a name finds nothing: the reference stays unset, as loading leaves it.
    TfrxMemoView alone(nullptr);
    alone.Assign(source);
    EXPECT_EQ(alone.FlowTo(), nullptr);
    EXPECT_EQ(alone.DataSet(), nullptr);

    plat::TBitmap bitmap(4, 5);
    plat::TStringStream bytes;
    bitmap.SaveToStream(bytes);
    auto* picture = new TfrxPictureView(band);
    bytes.SetPosition(0);
    picture->LoadPictureFromStream(bytes);
    auto* copy = new TfrxPictureView(band);
    copy->Assign(picture);
    EXPECT_EQ(copy->Picture()->Width(), 4);
    EXPECT_EQ(copy->Picture()->Height(), 5);
}

} // namespace
