// The tests' goldens (support/goldens.h): a difference says where it is, the switch
// VUSKAN_UPDATE_GOLDENS=1 rewrites the golden, and the differing output is kept for review only
// under VUSKAN_SCREENS_DIR. The goldens of these tests live in a temporary source folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <string>
#include <vector>

#include "support/goldens.h"
#include "support/screens.h"
#include "support/temp_dir.h"

namespace {

// Sets an environment variable (or removes it, for an empty value) while it lives.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name))
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvironmentValue()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    EnvironmentValue(const EnvironmentValue&) = delete;
    EnvironmentValue& operator=(const EnvironmentValue&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

// A source folder of the test's own, with no update switch and no screens folder set.
class GoldensTest : public ::testing::Test {
protected:
    testsupport::TempDir source;
    EnvironmentValue sourceDir{"VUSKAN_SOURCE_DIR", QByteArray::fromStdString(source.path())};
    EnvironmentValue update{"VUSKAN_UPDATE_GOLDENS", {}};
    EnvironmentValue screens{"VUSKAN_SCREENS_DIR", {}};

    static QImage White(int width = 40, int height = 30)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }

    void WriteGolden(const std::string& relative, const QImage& image)
    {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source.file("golden"))));
        ASSERT_TRUE(image.save(QString::fromStdString(source.file(relative))));
    }

    void WriteGolden(const std::string& relative, const std::string& bytes)
    {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(source.file("golden"))));
        QFile file(QString::fromStdString(source.file(relative)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    std::string Read(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<none>";
    }
};

TEST_F(GoldensTest, APictureThatDiffersSaysHowManyPixelsAndWhere)
{
    WriteGolden("golden/box.png", White());
    struct Case {
        const char* what;
        std::vector<QRect> changed; // painted black on a white picture
        QSize size;
        int tolerance;
        const char* message; // "" for a match
    };
    const Case cases[] = {
        {"the same", {}, {40, 30}, 0, ""},
        {"one pixel", {QRect(5, 7, 1, 1)}, {40, 30}, 0, "box.png: 1 pixels differ (at most 0 may), all within x 5..5, y 7..7"},
        {"one pixel within the tolerance", {QRect(5, 7, 1, 1)}, {40, 30}, 1, ""},
        {"two places", {QRect(1, 1, 1, 1), QRect(10, 20, 3, 2)}, {40, 30}, 0,
         "box.png: 7 pixels differ (at most 0 may), all within x 1..12, y 1..21"},
        {"the corners", {QRect(0, 0, 1, 1), QRect(39, 29, 1, 1)}, {40, 30}, 1,
         "box.png: 2 pixels differ (at most 1 may), all within x 0..39, y 0..29"},
        {"another size", {}, {41, 30}, 0, "golden/box.png is 40 x 30, the picture 41 x 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage picture = White(c.size.width(), c.size.height());
        for (const QRect& r : c.changed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    picture.setPixel(x, y, qRgb(0, 0, 0));
        const ::testing::AssertionResult result =
            testsupport::MatchesGoldenImage("golden/box.png", picture, c.tolerance);
        EXPECT_EQ(static_cast<bool>(result), std::string(c.message).empty());
        if (!std::string(c.message).empty()) {
            EXPECT_NE(std::string(result.message()).find(c.message), std::string::npos) << result.message();
        }
    }
    EXPECT_FALSE(testsupport::MatchesGoldenImage("golden/none.png", White()));
}

TEST_F(GoldensTest, BytesThatDifferSayAtWhichByte)
{
    WriteGolden("golden/job.prn", std::string("\x1b@ABC\r\n", 7));
    EXPECT_TRUE(testsupport::MatchesGolden("golden/job.prn", std::string("\x1b@ABC\r\n", 7)));
    const ::testing::AssertionResult changed = testsupport::MatchesGolden("golden/job.prn", std::string("\x1b@ABD\r\n", 7));
    EXPECT_FALSE(changed);
    EXPECT_NE(std::string(changed.message()).find("differs from the output at byte 4 (golden 7 bytes, output 7)"),
              std::string::npos)
        << changed.message();
    const ::testing::AssertionResult longer = testsupport::MatchesGolden("golden/job.prn", std::string("\x1b@ABC\r\n\f", 8));
    EXPECT_NE(std::string(longer.message()).find("at byte 7 (golden 7 bytes, output 8)"), std::string::npos)
        << longer.message();
    EXPECT_FALSE(testsupport::MatchesGolden("golden/none.prn", "x"));
}

// Only VUSKAN_UPDATE_GOLDENS=1 rewrites a golden; no other name or value does.
TEST_F(GoldensTest, TheUpdateSwitchRewritesTheGoldens)
{
    WriteGolden("golden/job.prn", std::string("old"));
    WriteGolden("golden/box.png", White());
    QImage black = White();
    black.fill(Qt::black);
    // The switch's name without its last letter, as some tests once spelt it.
    const QByteArray singular = QByteArray("VUSKAN_UPDATE_GOLDENS").chopped(1);
    for (const auto& [name, value] : {std::pair<const char*, QByteArray>{singular.constData(), "1"},
                                      {"VUSKAN_UPDATE_GOLDENS", "0"}}) {
        SCOPED_TRACE(std::string(name) + "=" + value.toStdString());
        EnvironmentValue other(name, value);
        EXPECT_FALSE(testsupport::MatchesGolden("golden/job.prn", "new"));
        EXPECT_FALSE(testsupport::MatchesGoldenImage("golden/box.png", black));
        EXPECT_EQ(Read(source.file("golden/job.prn")), "old");
    }
    {
        EnvironmentValue rewrite("VUSKAN_UPDATE_GOLDENS", "1");
        EXPECT_TRUE(testsupport::MatchesGolden("golden/job.prn", "new"));
        EXPECT_TRUE(testsupport::MatchesGoldenImage("golden/box.png", black));
        EXPECT_TRUE(testsupport::MatchesGolden("golden/sub/added.prn", "added"));
    }
    EXPECT_EQ(Read(source.file("golden/job.prn")), "new");
    EXPECT_EQ(Read(source.file("golden/sub/added.prn")), "added");
    EXPECT_TRUE(testsupport::MatchesGoldenImage("golden/box.png", black));
    EXPECT_FALSE(testsupport::MatchesGoldenImage("golden/box.png", White()));
}

// The output that differs is kept in the test's screens folder under the golden's name, and the
// failure names it; without a screens folder it is not kept.
TEST_F(GoldensTest, TheDifferingOutputIsKeptOnlyUnderTheScreensFolder)
{
    WriteGolden("golden/job.prn", std::string("old"));
    WriteGolden("golden/box.png", White());
    QImage black = White();
    black.fill(Qt::black);
    const ::testing::AssertionResult unkept = testsupport::MatchesGolden("golden/job.prn", "new");
    EXPECT_EQ(std::string(unkept.message()).find("new output"), std::string::npos) << unkept.message();

    testsupport::TempDir shots;
    EnvironmentValue folder("VUSKAN_SCREENS_DIR", QByteArray::fromStdString(shots.path()));
    const std::string own = testsupport::ScreensFolder().toStdString();
    ASSERT_EQ(own, shots.file("GoldensTest.TheDifferingOutputIsKeptOnlyUnderTheScreensFolder"));
    const ::testing::AssertionResult bytes = testsupport::MatchesGolden("golden/job.prn", "new");
    EXPECT_NE(std::string(bytes.message()).find("the new output is " + own + "/job.prn"), std::string::npos)
        << bytes.message();
    EXPECT_EQ(Read(own + "/job.prn"), "new");
    const ::testing::AssertionResult picture = testsupport::MatchesGoldenImage("golden/box.png", black);
    EXPECT_NE(std::string(picture.message()).find("the new picture is " + own + "/box.png"), std::string::npos)
        << picture.message();
    EXPECT_EQ(QImage(QString::fromStdString(own + "/box.png")).convertToFormat(QImage::Format_RGB32), black);
    EXPECT_EQ(Read(source.file("golden/job.prn")), "old");
}

} // namespace
