#include "support/goldens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/build_folders.h"
#include "support/screens.h"

namespace testsupport {

namespace {

QString FileName(const std::string& relative)
{
    return QFileInfo(QString::fromStdString(relative)).fileName();
}

bool WriteBytes(const QString& path, const std::string& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Where the differing output was kept, as the end of a failure message ("" when it was not).
std::string KeptBytes(const std::string& relative, const std::string& bytes)
{
    const QString folder = ScreensFolder();
    const QString path = QDir(folder).filePath(FileName(relative));
    if (folder.isEmpty() || !WriteBytes(path, bytes))
        return {};
    return "; the new output is " + path.toStdString();
}

std::string KeptImage(const std::string& relative, const QImage& image)
{
    if (ScreensFolder().isEmpty() || !SaveShot(image, FileName(relative)))
        return {};
    return "; the new picture is " + QDir(ScreensFolder()).filePath(FileName(relative)).toStdString();
}

std::string Describe(const QRect& box)
{
    return "x " + std::to_string(box.left()) + ".." + std::to_string(box.right()) + ", y " + std::to_string(box.top()) +
           ".." + std::to_string(box.bottom());
}

} // namespace

bool UpdatingGoldens()
{
    return qEnvironmentVariable("VUSKAN_UPDATE_GOLDENS") == "1";
}

std::string GoldenPath(const std::string& relative)
{
    return SourceFolder() + "/" + relative;
}

::testing::AssertionResult MatchesGolden(const std::string& relative, const std::string& bytes)
{
    const QString path = QString::fromStdString(GoldenPath(relative));
    if (UpdatingGoldens()) {
        if (WriteBytes(path, bytes))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cannot rewrite the golden " << path.toStdString();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden " << path.toStdString() << KeptBytes(relative, bytes);
    const std::string golden = file.readAll().toStdString();
    if (golden == bytes)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < golden.size() && at < bytes.size() && golden[at] == bytes[at])
        ++at;
    return ::testing::AssertionFailure() << relative << " differs from the output at byte " << at << " (golden "
                                         << golden.size() << " bytes, output " << bytes.size() << ")"
                                         << KeptBytes(relative, bytes);
}

::testing::AssertionResult MatchesGoldenImage(const std::string& relative, const QImage& image, int tolerance)
{
    const QString path = QString::fromStdString(GoldenPath(relative));
    const QImage shot = image.convertToFormat(QImage::Format_RGB32);
    if (UpdatingGoldens()) {
        if (QDir().mkpath(QFileInfo(path).absolutePath()) && shot.save(path))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "cannot rewrite the golden " << path.toStdString();
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (golden.isNull())
        return ::testing::AssertionFailure() << "no golden " << path.toStdString() << KeptImage(relative, shot);
    if (golden.size() != shot.size())
        return ::testing::AssertionFailure() << relative << " is " << golden.width() << " x " << golden.height()
                                             << ", the picture " << shot.width() << " x " << shot.height()
                                             << KeptImage(relative, shot);
    const PixelDifference difference = DifferingPixels(golden, shot);
    if (difference.count <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << relative << ": " << difference.count << " pixels differ (at most "
                                         << tolerance << " may), all within " << Describe(difference.box)
                                         << KeptImage(relative, shot);
}

PixelDifference DifferingPixels(const QImage& a, const QImage& b)
{
    Q_ASSERT(a.size() == b.size());
    const QImage left = a.convertToFormat(QImage::Format_RGB32), right = b.convertToFormat(QImage::Format_RGB32);
    PixelDifference difference;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            if (l[x] == r[x])
                continue;
            ++difference.count;
            difference.box |= QRect(x, y, 1, 1);
        }
    }
    return difference;
}

} // namespace testsupport
