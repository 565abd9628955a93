// Image strips and their list, the image-list button, default-list references in form data,
// accelerators of buttons and labels, the shared glyph cache and the repeat timer's timing.
#include "controls/kvcapplication.h"
#include "controls/kvccontainer.h"
#include "controls/kvcglyph.h"
#include "controls/kvclabel.h"
#include "controls/kvcmmbtn.h"

#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

using namespace kvc;
using namespace plat;

namespace {

// A picture of `cells` cells of 8 x 8: each cell a solid colour with a white (transparent)
// left column.
std::unique_ptr<TBitmap> Cells(std::vector<TColor> colours, int w = 8, int h = 8)
{
    QImage image(w * int(colours.size()), h, QImage::Format_RGB32);
    QPainter p(&image);
    for (size_t i = 0; i < colours.size(); ++i) {
        p.fillRect(QRect(int(i) * w, 0, w, h), ToQColor(colours[i]));
        p.fillRect(QRect(int(i) * w, 0, 1, h), Qt::white);
    }
    p.end();
    auto b = std::make_unique<TBitmap>();
    b->SetImage(image);
    return b;
}

TColor PixelOf(const QImage& image, int x, int y) { return FromPixel(image.pixel(x, y)); }

} // namespace

TEST(KvcImageStrip, AddsValidatesAndDrawsMasked)
{
    TKvcImageList list;
    auto* item = static_cast<TKvcImageListItem*>(list.GetItem(list.AddItem()));
    item->SetWidth(8);
    item->SetHeight(8);
    item->SetMasked(true);
    auto two = Cells({clRed, clBlue});
    item->ReplaceMasked(item->Add(nullptr, nullptr), two.get(), clWhite); // a reserved slot, filled
    EXPECT_EQ(item->Count(), 1);
    EXPECT_EQ(item->Add(two.get(), nullptr), 1);
    EXPECT_EQ(item->Strip().Width(), 4 * 8); // grown by AllocBy images
    EXPECT_EQ(item->UsedWidth(), 16);

    // Bad sizes and a mask without an image.
    auto wrong = Cells({clRed}, 8, 7);
    EXPECT_THROW(item->Add(wrong.get(), nullptr), EInvalidGraphicOperation);
    EXPECT_EQ(item->Add(nullptr, two.get()), -1);
    EXPECT_THROW(TKvcImageListItem::CreateSized(0, 5), EInvalidGraphicOperation);
    auto wide = TKvcImageListItem::CreateSized(8192, 1);
    wide->SetAllocBy(1);
    auto strip = Cells({clRed}, 8192, 1);
    for (int i = 0; i < 4; ++i)
        wide->Add(strip.get(), nullptr);
    EXPECT_THROW(wide->Add(strip.get(), nullptr), EInvalidGraphicOperation);

    // Queries: out of range answers, the bottom-left pixel as transparent colour.
    EXPECT_EQ(list.GetImageCount(0), 2);
    EXPECT_EQ(list.GetImageCount(1), -1);
    EXPECT_TRUE(list.IsValidImage(0, 1));
    EXPECT_FALSE(list.IsValidImage(0, 2));
    EXPECT_EQ(list.GetTransparentColor(0, 0), clBlack); // a masked strip is black where transparent
    EXPECT_EQ(list.GetPixelColor(plat::Point(3, 3), 0, 1), clRed);
    EXPECT_EQ(list.GetPixelColor(plat::Point(3, 3), 5, 0), clWhite);

    // Masked drawing keeps the destination where the picture is transparent.
    QImage target(20, 10, QImage::Format_RGB32);
    target.fill(ToQColor(clGreen));
    {
        TCanvas canvas(&target);
        list.DrawAt(canvas, 2, 1, 0, 0);
    }
    EXPECT_EQ(PixelOf(target, 2, 1), clGreen); // the white column
    EXPECT_EQ(PixelOf(target, 5, 4), clRed);
    EXPECT_EQ(PixelOf(target, 12, 4), clGreen);
}

TEST(KvcImageStrip, RecordsRoundTripThroughTheContainerStream)
{
    for (bool masked : {false, true}) {
        for (bool compressed : {false, true}) {
            TKvcImageList list;
            auto* item = static_cast<TKvcImageListItem*>(list.GetItem(list.AddItem()));
            item->SetWidth(8);
            item->SetHeight(8);
            item->SetMasked(masked);
            item->Description = "Ikony";
            item->Compressed = compressed;
            auto cells = Cells({clRed, clBlue, clYellow});
            item->ReplaceMasked(item->Add(nullptr, nullptr), cells.get(), clWhite);
            item->ReplaceMasked(item->Add(nullptr, nullptr), Cells({clBlue}).get(), clWhite);
            TMemoryStream stream;
            list.SaveToStream(stream, true);

            TKvcImageList copy;
            stream.SetPosition(0);
            copy.LoadFromStream(stream, true);
            ASSERT_EQ(copy.Count(), 1);
            auto* back = copy.Strip(0);
            EXPECT_EQ(back->Description, "Ikony");
            EXPECT_EQ(back->Masked(), masked);
            EXPECT_EQ(back->Compressed, compressed);
            ASSERT_EQ(back->Count(), 2);
            EXPECT_EQ(back->Strip().Width(), 16); // cut to the images when written
            EXPECT_EQ(copy.GetPixelColor(plat::Point(4, 4), 0, 1), clBlue);
            if (masked) {
                EXPECT_EQ(FromPixel(back->Mask().Image().pixel(0, 0)), clWhite);
            }

            // Assign copies the images behind its own.
            TKvcImageListItem other;
            other.Assign(*back);
            EXPECT_EQ(other.Count(), 2);
            EXPECT_EQ(FromPixel(other.Strip().Image().pixel(12, 4)), clBlue);
        }
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

struct Probe : TKvcCustomMMButton {
    using TKvcCustomMMButton::TKvcCustomMMButton;
    using TKvcCustomMMButton::PaintClientArea;
    // Paints the button onto a picture filled with a sentinel colour.
    QImage Paint()
    {
        QImage image(width(), height(), QImage::Format_RGB32);
        image.fill(ToQColor(clFuchsia));
        TCanvas canvas(&image);
        canvas.SetFont(Font());
        PaintClientArea(canvas);
        return image;
    }
};

struct MMButtons : ::testing::Test {
    void SetUp() override
    {
        auto* item = static_cast<TKvcImageListItem*>(faces.GetItem(faces.AddItem()));
        item->SetWidth(8);
        item->SetHeight(8);
        for (TColor c : {clRed, clBlue, clYellow})
            item->Add(Cells({c}).get(), nullptr);
        parent.resize(60, 30);
        button = new Probe(&parent);
        button->setGeometry(0, 0, 8, 8);
        button->SetButtonFaceImageList(&faces);
        button->OnClick = [this](QObject*) { ++clicks; };
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    TKvcImageList faces;
    QWidget parent;
    Probe* button = nullptr;
    int clicks = 0;
};

} // namespace

TEST_F(MMButtons, StatesFallBackToTheUpAndPushedPictures)
{
    for (uint8_t s = 0; s < 8; ++s)
        button->SetFaceIndices(s, 0, 9); // no picture
    button->SetFaceIndices(bsUp, 0, 0);
    button->SetFaceIndices(bsPushed, 0, 1);
    struct Case { uint8_t state; TColor colour; };
    const std::vector<Case> cases = {{bsUp, clRed}, {bsHot, clRed}, {bsDisabled, clRed},
                                     {bsLatched, clBlue}, {bsPushed, clBlue}, {bsDropped, clBlue}};
    for (const Case& c : cases) {
        button->SetState(c.state, false, true);
        const QImage shot = button->Paint();
        EXPECT_EQ(PixelOf(shot, 4, 4), c.colour) << int(c.state);
        EXPECT_EQ(PixelOf(shot, 0, 4), ColorToRGB(clBtnFace)) << int(c.state); // the transparent column
        EXPECT_EQ(button->FaceRect(), plat::Rect(0, 0, 8, 8));
    }
    // Without a picture for the up state the up button paints nothing at all.
    button->SetFaceIndices(bsUp, 0, 7);
    button->SetState(bsUp, false, true);
    const QImage shot = button->Paint();
    EXPECT_EQ(PixelOf(shot, 4, 4), clFuchsia);
    EXPECT_EQ(PixelOf(shot, 0, 0), clFuchsia);
}

TEST_F(MMButtons, OnlyOpaqueFacePixelsPress)
{
    button->SetFaceIndices(bsUp, 0, 0);
    button->SetFaceIndices(bsPushed, 0, 1);
    button->repaint();
    ASSERT_EQ(button->FaceRect(), plat::Rect(0, 0, 8, 8));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(0, 3)); // the white column
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 3));
    EXPECT_EQ(clicks, 1);
    // Without a face list nothing can be pressed.
    button->SetButtonFaceImageList(nullptr);
    button->repaint();
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, 3));
    EXPECT_EQ(clicks, 1);
}

TEST_F(MMButtons, FormDataKeepsEveryStatesPictureIncludingDisabledLatched)
{
    // Older data: seven pairs one after the other.
    TMemoryStream old;
    for (int i = 0; i < 7; ++i) {
        old.WriteI32(i);      // list index
        old.WriteI32(10 + i); // image index
    }
    const std::string oldBytes(reinterpret_cast<const char*>(old.Memory()), size_t(old.Size()));
    TMemoryStream colour;
    colour.WriteI32(0x123456);
    ReadExtraProperties(*button, {{"ButtonFaceIndices", true, oldBytes},
                                  {"ButtonFaceTransCol", true,
                                   std::string(reinterpret_cast<const char*>(colour.Memory()), 4)}});
    for (uint8_t s = 0; s < 7; ++s)
        EXPECT_EQ(button->FaceIndices(s), std::make_pair(int(s), 10 + s));
    EXPECT_EQ(button->FaceTransparentColor(), 0x123456);

    button->SetFaceIndices(bsDisabledLatched, 3, 4);
    const TKvcDefinedValues written = WriteExtraProperties(*button);
    std::vector<std::string> names;
    for (const auto& v : written)
        names.push_back(v.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ButtonFaceIndicesNew", "ButtonFaceIndices7", "ButtonFaceTransColNew"}));
    TMemoryStream regrouped;
    regrouped.WriteBytes(written[0].Data);
    regrouped.SetPosition(0);
    ASSERT_EQ(regrouped.Size(), 56);
    EXPECT_EQ(regrouped.ReadI32(), 0);
    EXPECT_EQ(regrouped.ReadI32(), 1); // list indexes first
    regrouped.SetPosition(7 * 4);
    EXPECT_EQ(regrouped.ReadI32(), 10); // then the image indexes

    Probe copy;
    ReadExtraProperties(copy, written);
    for (uint8_t s = 0; s < 8; ++s)
        EXPECT_EQ(copy.FaceIndices(s), button->FaceIndices(s)) << int(s);
    EXPECT_EQ(copy.FaceTransparentColor(), 0x123456);
}

TEST(KvcDefaultListReference, InternalNamesTheDefaultLists)
{
    TKvcSpeedButton button;
    TKvcBitmapList own;
    struct Case { TKvcCustomImageList* list; std::string written; bool stored; };
    const std::vector<Case> cases = {
        {KvcGlobalContainer().BitmapList(), "KvcBML30", false},
        {KvcGlobalContainer().ImageList(), "KvcIML30", false},
        {&own, "", true},
        {nullptr, "", false},
    };
    for (const Case& c : cases) {
        button.SetImageList(c.list);
        const TKvcDefinedValues v = WriteExtraProperties(button);
        EXPECT_EQ(v.empty() ? "" : v[0].Data, c.written);
        EXPECT_EQ(IsImageListStored(c.list), c.stored);
        TKvcSpeedButton copy;
        copy.SetImageList(&own);
        ReadExtraProperties(copy, {{"Internal", false, c.written}});
        EXPECT_EQ(copy.ImageList(), c.written.empty() ? nullptr : c.list);
    }
}

// ---------------------------------------------------------------------------------------------

TEST(KvcAccelerators, ButtonClicksAndLabelFocusesItsControl)
{
    EXPECT_EQ(TKvcBaseControl::AcceleratorOf("&Zamknij"), U'Z');
    EXPECT_EQ(TKvcBaseControl::AcceleratorOf("A && B &c"), U'c');
    EXPECT_EQ(TKvcBaseControl::AcceleratorOf("bez"), 0u);
    EXPECT_EQ(TKvcBaseControl::AcceleratorOf("&Łódź"), U'Ł');
    EXPECT_TRUE(TKvcBaseControl::IsAccel(U'ł', "&Łódź"));

    QWidget window;
    window.resize(200, 60);
    auto* button = new TKvcSpeedButton(&window);
    button->SetCaption("&Dalej");
    int clicks = 0;
    button->OnClick = [&](QObject*) { ++clicks; };
    auto* label = new TKvcSimpleLabel(&window);
    label->move(0, 30);
    label->SetCaption("&Nazwa");
    auto* edit = new QLineEdit(&window);
    edit->move(60, 30);
    label->SetFocusControl(edit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->DialogChar(U'x'));
    button->setEnabled(false);
    EXPECT_FALSE(button->DialogChar(U'd'));
    EXPECT_EQ(clicks, 1);

    QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(edit->hasFocus());
    label->SetShowAccelChar(false);
    EXPECT_FALSE(label->DialogChar(U'n'));
}

TEST(KvcGlyphCache, ButtonsOfOneGlyphSizeShareAListThatGoesWithThem)
{
    auto glyph = Cells({clRed}, 16, 16);
    auto small = Cells({clBlue}, 8, 8);
    {
        TKvcSpeedButton a, b, c;
        a.SetGlyph(glyph.get());
        b.SetGlyph(glyph.get());
        c.SetGlyph(small.get());
        for (TKvcSpeedButton* button : {&a, &b, &c})
            ASSERT_GE(button->GlyphObject().ImageIndexFor(bsUp), 0);
        EXPECT_EQ(a.GlyphObject().List(), b.GlyphObject().List());
        EXPECT_NE(a.GlyphObject().List(), c.GlyphObject().List());
        ASSERT_NE(GlyphCache(), nullptr);
        EXPECT_EQ(GlyphCache()->ListCount(), 2);
        // Different cells of the shared strip.
        EXPECT_NE(a.GlyphObject().ImageIndexFor(bsUp), b.GlyphObject().ImageIndexFor(bsUp));
    }
    EXPECT_TRUE(GlyphCache() == nullptr || GlyphCache()->IsEmpty());
}

namespace {

// A tick source the test moves on by hand.
class ManualTicks : public TKvcTickDriver {
public:
    bool Start(int, std::function<void()> OnTick) override
    {
        tick = std::move(OnTick);
        running = true;
        return true;
    }
    void Stop() override { running = false; }
    void Advance(int Milliseconds, int Period)
    {
        for (int t = 0; t < Milliseconds / Period && running; ++t)
            tick();
    }
    std::function<void()> tick;
    bool running = false;
};

} // namespace

TEST(KvcRepeatTimer, FirstRepeatAfterTheDelayThenEveryInterval)
{
    TKvcTimerPool* pool = KvcGlobalApplication().TimerPool();
    auto driver = std::make_unique<ManualTicks>();
    ManualTicks* ticks = driver.get();
    pool->SetDriver(std::move(driver));
    const int period = pool->MinInterval();
    ASSERT_EQ(period, 50);

    // The pool fires an item on the ticks whose count is a multiple of the item's ticks, so the
    // first repeat comes on the first such tick after the press: at most RepeatingDelay later.
    struct Case { int interval; std::vector<int> ticksBetween; };
    const std::vector<Case> cases = {
        {100, {2, 2, 2}},
        {75, {10, 10}}, // not a multiple of the period: the delay's period stays
    };
    for (const Case& c : cases) {
        QWidget parent;
        parent.resize(50, 50);
        auto* b = new TKvcSpeedButton(&parent);
        b->SetRepeatedClick(true);
        b->SetRepeatingInterval(c.interval);
        int clicks = 0;
        b->OnClick = [&](QObject*) { ++clicks; };
        parent.show();
        QTest::mouseMove(b, QPoint(5, 5));
        QTest::mousePress(b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(clicks, 1); // at the press
        const int first = (10 - pool->TickCounter() % 10) % 10 + 1;
        ticks->Advance((first - 1) * period, period);
        EXPECT_EQ(clicks, 1) << c.interval;
        ticks->Advance(period, period);
        EXPECT_EQ(clicks, 2) << c.interval;
        for (int between : c.ticksBetween) {
            const int before = clicks;
            ticks->Advance((between - 1) * period, period);
            EXPECT_EQ(clicks, before) << c.interval;
            ticks->Advance(period, period);
            EXPECT_EQ(clicks, before + 1) << c.interval;
        }
        const int held = clicks;
        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(b->TimerIdent(1), 0);
        ticks->Advance(1000, period);
        EXPECT_EQ(clicks, held) << c.interval; // none after the release
    }
    pool->SetDriver(CreateQtTickDriver());
}
