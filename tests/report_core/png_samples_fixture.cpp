#include "report_core/png_samples_fixture.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/tool_run.h"

namespace pngtest {

namespace {

// Writes PNG files by hand (every colour type, depth, Adam7, all five filters, split image
// data) and dumps what PIL reads from any PNG file.
const char* const kScript = R"PY(
import struct, sys, zlib
from PIL import Image

ADAM7 = [(0, 0, 8, 8), (0, 4, 8, 8), (4, 0, 8, 4), (0, 2, 4, 4), (2, 0, 4, 2), (0, 1, 2, 2), (1, 0, 2, 1)]
CHANNELS = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}

def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)

def pack(samples, depth):
    if depth == 8:
        return bytes(samples)
    if depth == 16:
        return b"".join(struct.pack(">H", s) for s in samples)
    out, acc, n = bytearray(), 0, 0
    for s in samples:
        acc, n = (acc << depth) | s, n + depth
        if n == 8:
            out.append(acc)
            acc, n = 0, 0
    if n:
        out.append(acc << (8 - n))
    return bytes(out)

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

def filt(kind, row, prior, bpp):
    out = bytearray()
    for i, v in enumerate(row):
        a = row[i - bpp] if i >= bpp else 0
        b = prior[i]
        c = prior[i - bpp] if i >= bpp else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - pred) & 255)
    return bytes(out)

def sample(x, y, c, depth):
    return (x * 7 + y * 13 + c * 29 + x * y) % (1 << depth)

def write(path, w, h, ct, depth, interlace, split=0, extra=False):
    ch = CHANNELS[ct]
    bpp = max(1, depth * ch // 8)
    raw = bytearray()
    passes = ADAM7 if interlace else [(0, 0, 1, 1)]
    n = 0
    for (ry, cx, sy, sx) in passes:
        cols = list(range(cx, w, sx))
        rows = list(range(ry, h, sy))
        if not cols or not rows:
            continue
        prior = bytes(len(pack([0] * (len(cols) * ch), depth)))
        for y in rows:
            row = pack([sample(x, y, c, depth) for x in cols for c in range(ch)], depth)
            kind = n % 5
            n += 1
            raw += bytes([kind]) + filt(kind, row, prior, bpp)
            prior = row
    data = zlib.compress(bytes(raw), 9)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, depth, ct, 0, 0, interlace))
    if extra:
        out += chunk(b"cHRM", bytes(32)) + chunk(b"prVt", b"kept as it is")
    if ct == 3:
        count = 1 << depth
        out += chunk(b"PLTE", b"".join(bytes([i * 37 % 256, i * 91 % 256, i * 53 % 256]) for i in range(count)))
        out += chunk(b"tRNS", bytes([(i * 85 + 40) % 256 for i in range(count)]))
    if split:
        for i in range(0, len(data), split):
            out += chunk(b"IDAT", data[i:i + split])
            if i == 0:
                out += chunk(b"IDAT", b"")
    else:
        out += chunk(b"IDAT", data)
    out += chunk(b"IEND", b"")
    open(path, "wb").write(out)

def dump(path, out):
    im = Image.open(path)
    im.load()
    if im.mode.startswith("I"):
        vals = list(im.getdata())
        data = b"".join(bytes([v >> 8, v >> 8, v >> 8, 255]) for v in vals)
        open(out + ".i16", "w").write(" ".join(str(v) for v in vals))
    else:
        data = im.convert("RGBA").tobytes()
    open(out, "wb").write(struct.pack("<II", im.size[0], im.size[1]) + data)

if sys.argv[1] == "write":
    write(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]),
          int(sys.argv[7]), int(sys.argv[8]) if len(sys.argv) > 8 else 0, len(sys.argv) > 9)
elif sys.argv[1] == "writeset":
    # every colour type and depth, plain and interlaced, as ct<type>_d<depth>_i<interlace>.png
    for spec in sys.argv[5:]:
        ct, depth = (int(v) for v in spec.split("/"))
        for interlace in (0, 1):
            write("%s/ct%d_d%d_i%d.png" % (sys.argv[2], ct, depth, interlace), int(sys.argv[3]),
                  int(sys.argv[4]), ct, depth, interlace)
elif sys.argv[1] == "dump":
    for f in sys.argv[2:]:
        dump(f, f + ".rgba")
)PY";

} // namespace

std::string ReadFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
}

int RunScript(const testsupport::TempDir& dir, const std::string& args)
{
    const std::string script = dir.file("samples.py");
    WriteFile(script, kScript);
    std::vector<std::string> list{script};
    std::istringstream words(args);
    for (std::string word; words >> word;)
        list.push_back(word);
    const testsupport::ToolResult run = testsupport::RunTool("python3", list);
    if (run.exitCode != 0)
        std::fprintf(stderr, "%s%s", run.out.c_str(), run.err.c_str());
    return run.exitCode;
}

bool DumpWithPil(const testsupport::TempDir& dir, const std::vector<std::string>& files)
{
    std::string args = "dump";
    for (const std::string& f : files)
        args += " " + f;
    return RunScript(dir, args) == 0;
}

QImage ReadPilPixels(const std::string& file)
{
    const std::string data = ReadFile(file + ".rgba");
    if (data.size() < 8)
        return {};
    uint32_t w = 0, h = 0;
    std::memcpy(&w, data.data(), 4);
    std::memcpy(&h, data.data() + 4, 4);
    if (data.size() < 8 + size_t(w) * h * 4)
        return {};
    QImage image(int(w), int(h), QImage::Format_ARGB32);
    const auto* p = reinterpret_cast<const uint8_t*>(data.data() + 8);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x, p += 4)
            image.setPixel(int(x), int(y), qRgba(p[0], p[1], p[2], p[3]));
    return image;
}

QImage PilPixels(const testsupport::TempDir& dir, const std::string& file)
{
    return DumpWithPil(dir, {file}) ? ReadPilPixels(file) : QImage();
}

std::vector<int> ReadPilGrey16(const std::string& file)
{
    std::stringstream in(ReadFile(file + ".rgba.i16"));
    std::vector<int> values;
    for (int v; in >> v;)
        values.push_back(v);
    return values;
}

std::string PngCheck(const std::string& file)
{
    const testsupport::ToolResult run = testsupport::RunTool("pngcheck", {file});
    if (run.exitCode == 0)
        return {};
    return run.out + run.err + " (exit " + std::to_string(run.exitCode) + ")";
}

} // namespace pngtest
