// make-fuzz-seeds: writes the seed corpora of the four fuzz targets.
//
//   make-fuzz-seeds <bmp-dir> <font-dir> <replay-dir> <link-dir> <face.ttf>...
//
// BMP seeds: a small image in every layout SDL's loader reads (each bit
// depth, each header version, bottom-up and top-down, run-length encoded),
// and the broken files the game must refuse (truncations, absurd sizes,
// impossible bit depths...), so that the fuzzer starts from both sides of
// every check. Font seeds: the given faces whole, cut short, and claiming
// glyphs dozens of times too large. Replay seeds: a good replay of each
// course and every hostile one the reader refuses. Link seeds: the links of
// those good replays, and their deflated texts alone (the link fuzzer writes
// bytes that do not start with '#' into a link itself). No bomb: each run
// of one inflates a replay's largest size, which would slow every run down;
// the unit tests hold the bound.

#include "core/flight_link.h"
#include "crafted_files.h"
#include "crafted_replays.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

void writeSeed(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) {
        std::fprintf(stderr, "make-fuzz-seeds: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make-fuzz-seeds: cannot read %s\n", path.c_str());
        std::exit(1);
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string layoutName(const BmpLayout& layout)
{
    return "w" + std::to_string(layout.width) + "_h" + std::to_string(layout.height) + "_bpp" +
           std::to_string(layout.bitsPerPixel) + "_header" + std::to_string(layout.infoHeaderSize);
}

BmpLayout layoutOf(std::int32_t width, std::int32_t height, int bitsPerPixel, int headerSize)
{
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitsPerPixel = bitsPerPixel;
    layout.infoHeaderSize = headerSize;
    return layout;
}

void writeReadableImages(const fs::path& dir)
{
    for (const int headerSize : {40, 108, 124}) {
        for (const int bits : {1, 4, 8, 16, 24, 32}) {
            const BmpLayout layout = layoutOf(7, 5, bits, headerSize);
            writeSeed(dir / (layoutName(layout) + ".bmp"), bmpImage(layout));
        }
    }
    for (const int bits : {1, 4, 8, 24}) {
        const BmpLayout layout = layoutOf(7, 5, bits, 12);
        writeSeed(dir / (layoutName(layout) + ".bmp"), bmpImage(layout));
    }
    for (const int bits : {24, 32}) {
        const BmpLayout layout = layoutOf(6, -4, bits, 40);
        writeSeed(dir / (layoutName(layout) + ".bmp"), bmpImage(layout));
    }
    writeSeed(dir / "rle8.bmp", rle8Image(9, 4));
}

void writeBrokenImages(const fs::path& dir)
{
    using namespace bmpField;
    const std::string good = bmpImage(layoutOf(8, 8, 24, 40));
    writeSeed(dir / "empty.bmp", "");
    writeSeed(dir / "file-header-cut.bmp", good.substr(0, 10));
    writeSeed(dir / "info-header-cut.bmp", good.substr(0, 30));
    writeSeed(dir / "pixels-cut.bmp", good.substr(0, good.size() / 2));
    writeSeed(dir / "headers-only.bmp", bmpHeaders(layoutOf(100, 300, 24, 40)));
    writeSeed(dir / "side-20000.bmp", bmpHeaders(layoutOf(20000, 20000, 24, 40)));
    writeSeed(dir / "side-100000-top-down.bmp", bmpHeaders(layoutOf(100000, -100000, 24, 40)));
    writeSeed(dir / "side-4097.bmp", bmpHeaders(layoutOf(4097, 1, 24, 40)));
    writeSeed(dir / "core-side-65535.bmp", bmpHeaders(layoutOf(65535, 65535, 24, 12)));
    // Cut in the middle of the bit depth, just past the sizes: SDL reads on
    // regardless, with the byte it got as the depth.
    writeSeed(dir / "core-side-65535-cut.bmp",
              bmpHeaders(layoutOf(65535, 65535, 24, 12)).substr(0, 25));
    writeSeed(dir / "no-width.bmp", bmpHeaders(layoutOf(0, 8, 24, 40)));
    writeSeed(dir / "bpp-0.bmp", withField(good, bitsPerPixel, 0, 2));
    writeSeed(dir / "bpp-7.bmp", withField(good, bitsPerPixel, 7, 2));
    writeSeed(dir / "bpp-64.bmp", withField(good, bitsPerPixel, 64, 2));
    writeSeed(dir / "compression-99.bmp", withField(good, compression, 99, 4));
    writeSeed(dir / "pixels-past-end.bmp", withField(good, pixelOffset, 0x7fffffff, 4));
    writeSeed(dir / "palette-2-billion.bmp",
              withField(bmpImage(layoutOf(8, 8, 8, 40)), coloursUsed, 0x80000000u, 4));
}

void writeFaces(const fs::path& dir, int count, char** faces)
{
    constexpr std::uint16_t giantGlyphUnits = 16;              // a real face has 1000 or 2048
    constexpr std::size_t tableDirectoryBytes = 12 + 16 * 16;  // header and 16 table records
    for (int i = 0; i < count; ++i) {
        const fs::path face = faces[i];
        const std::string bytes = readFile(face);
        const std::string stem = face.stem().string();
        writeSeed(dir / (stem + ".ttf"), bytes);
        writeSeed(dir / (stem + "-tables-only.ttf"), bytes.substr(0, tableDirectoryBytes));
        writeSeed(dir / (stem + "-half.ttf"), bytes.substr(0, bytes.size() / 2));
        writeSeed(dir / (stem + "-giant-glyphs.ttf"), withUnitsPerEm(bytes, giantGlyphUnits));
    }
    writeSeed(dir / "no-face.ttf", "this is not a TrueType face");
}

void writeReplays(const fs::path& dir)
{
    writeSeed(dir / "everyday.replay", everydayReplayText());
    writeSeed(dir / "daily.replay", dailyReplayText());
    int number = 0;
    for (const CraftedReplay& hostile : hostileReplays()) {
        // The huge one would only slow every run down: its size is refused
        // before a byte is parsed.
        if (hostile.bytes.size() < 64 * 1024) {
            writeSeed(dir / ("hostile-" + std::to_string(++number) + ".replay"), hostile.bytes);
        }
    }
}

void writeLinks(const fs::path& dir)
{
    writeSeed(dir / "everyday.link", "https://example.org/" + flightFragment(everydayReplayText()));
    writeSeed(dir / "daily.link", flightFragment(dailyReplayText()));
    writeSeed(dir / "everyday.deflate", rawDeflate(everydayReplayText()));
    writeSeed(dir / "daily.deflate", rawDeflate(dailyReplayText()));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: %s <bmp-dir> <font-dir> <replay-dir> <link-dir> <face.ttf>...\n",
                     argv[0]);
        return 1;
    }
    const fs::path bmpDir = argv[1];
    const fs::path fontDir = argv[2];
    const fs::path replayDir = argv[3];
    const fs::path linkDir = argv[4];
    for (const fs::path& dir : {bmpDir, fontDir, replayDir, linkDir}) {
        fs::create_directories(dir);
    }
    writeReadableImages(bmpDir);
    writeBrokenImages(bmpDir);
    writeReplays(replayDir);
    writeLinks(linkDir);
    writeFaces(fontDir, argc - 5, argv + 5);
    return 0;
}
