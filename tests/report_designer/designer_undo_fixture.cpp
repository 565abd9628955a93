#include "designer_undo_fixture.h"

#include <QBuffer>

#include "platform/rtl/streams.h"
#include "report/designer/startup.h"

namespace designer_undo_test {

using namespace report;

TfrxMemoView* AddMemo(TfrxComponent* parent, const std::string& name, double left, double top, double width,
                      double height, const std::u16string& text)
{
    auto* memo = new TfrxMemoView(parent);
    memo->SetName(name);
    memo->SetBounds(left, top, width, height);
    memo->SetText(text);
    return memo;
}

void LoadPicture(TfrxPictureView& view, int width, int height, Qt::GlobalColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    plat::TStringStream stream(bytes.toStdString());
    view.LoadPictureFromStream(stream, true);
}

std::string SavedTemplate(TfrxReport& report)
{
    plat::TStringStream stream;
    report.SaveToStream(stream);
    return stream.DataString();
}

TUndoFixture::TUndoFixture() : Report(std::make_unique<TfrxReport>())
{
    frxStartUpDesigner();
    Report->SetName("Report");
    Report->EnsureDataPage();
    Page = new TfrxReportPage(Report.get());
    Page->SetName("Page1");
    Header = new TfrxPageHeader(Page);
    Header->SetName("PageHeader1");
    Header->SetBounds(0, 20, 718, 60);
    Data = new TfrxMasterData(Page);
    Data->SetName("MasterData1");
    Data->SetBounds(0, 120, 718, 40);
    Title = AddMemo(Header, "Title", 200, 10, 300, 30, u"Zestawienie wyposażenia");
    Logo = new TfrxPictureView(Header);
    Logo->SetName("Logo");
    Logo->SetBounds(10, 5, 48, 48);
    LoadPicture(*Logo, 48, 48, Qt::darkGreen);
    Name = AddMemo(Data, "NameMemo", 20, 4, 150, 20, u"Żółty \"stół\" & <krzesło>");
    Amount = AddMemo(Data, "AmountMemo", 400, 10, 80, 20, u"[Ilość]");
    Report->SetIsDesigning(true);
    for (TfrxComponent* c : Report->GetAllObjects())
        c->SetIsDesigning(true);
    Designer = std::make_unique<testsupport::TStubDesigner>(Report.get(), false);
    Designer->SetCurrentPage(Page);
    for (TfrxComponent* c : Page->GetAllObjects())
        Designer->Objects().push_back(c);
    Designer->SelectedObjects().push_back(Page);
}

TUndoFixture::~TUndoFixture()
{
    Designer.reset();
    Report.reset();
}

} // namespace designer_undo_test
