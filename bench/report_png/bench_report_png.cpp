// PNG encoding and decoding of a 2000 x 2000 RGB picture, against QImage's PNG (libpng) in the
// same run. Both sides start from the picture in memory and end with bytes in memory (encoding),
// or start from the file's bytes and end with a picture ready to draw (decoding: for the report
// picture that includes making the 32-bit image it draws from). Both sides use their default
// settings (the report picture: zlib level 7, Sub filter; QImage: libpng's defaults). File input
// and output are left out. The machine is shared, so compare the ratios, not the times.
// Run: QT_QPA_PLATFORM=offscreen bench_report_png
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <random>

#include "platform/rtl/streams.h"
#include "report/core/png/png_object.h"

namespace {

constexpr int kSize = 2000;

// A photograph-like picture: smooth gradients with some noise.
QImage Picture()
{
    QImage image(kSize, kSize, QImage::Format_RGB32);
    std::mt19937 noise(1);
    for (int y = 0; y < kSize; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kSize; ++x) {
            const int n = int(noise() % 9) - 4;
            row[x] = qRgb(std::clamp(x * 255 / kSize + n, 0, 255), std::clamp(y * 255 / kSize + n, 0, 255),
                          std::clamp((x + y) * 255 / (2 * kSize) - n, 0, 255));
        }
    }
    return image;
}

std::unique_ptr<report::TPNGObject> PngOf(const QImage& image)
{
    auto png = report::TPNGObject::CreateWithFormat(report::COLOR_RGB, 8, image.width(), image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* dst = png->Scanline(y);
        for (int x = 0; x < image.width(); ++x)
            dst[3 * x] = uint8_t(qBlue(src[x])), dst[3 * x + 1] = uint8_t(qGreen(src[x])), dst[3 * x + 2] = uint8_t(qRed(src[x]));
    }
    return png;
}

const QImage& TestPicture()
{
    static const QImage image = Picture();
    return image;
}

QByteArray QtEncode(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_Encode_ReportPng(benchmark::State& state)
{
    auto png = PngOf(TestPicture());
    size_t size = 0;
    for (auto _ : state) {
        plat::TStringStream out;
        png->SaveToStream(out);
        size = out.DataString().size();
    }
    state.counters["bytes"] = double(size);
}

void BM_Encode_QImage(benchmark::State& state)
{
    const QImage& image = TestPicture();
    size_t size = 0;
    for (auto _ : state)
        size = QtEncode(image).size();
    state.counters["bytes"] = double(size);
}

void BM_Decode_ReportPng(benchmark::State& state)
{
    plat::TStringStream file;
    PngOf(TestPicture())->SaveToStream(file);
    const std::string bytes = file.DataString();
    for (auto _ : state) {
        report::TPNGObject png;
        plat::TStringStream in(bytes);
        png.LoadFromStream(in);
        benchmark::DoNotOptimize(png.ToImage(false));
    }
}

void BM_Decode_QImage(benchmark::State& state)
{
    const QByteArray bytes = QtEncode(TestPicture());
    for (auto _ : state) {
        QImage image;
        image.loadFromData(bytes, "PNG");
        benchmark::DoNotOptimize(image);
    }
}

} // namespace

BENCHMARK(BM_Encode_ReportPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Encode_QImage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Decode_ReportPng)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Decode_QImage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
