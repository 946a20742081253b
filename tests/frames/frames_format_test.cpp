// Checks each committed animation frame, of both sets, against the exact JPEG layout the
// window relies on, read from the file's own marker segments rather than through a decoder
// that would accept any valid JPEG.

#include "frameset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Segment
{
    std::uint8_t marker;
    std::vector<std::uint8_t> payload; // without the two length bytes
};

struct ParsedJpeg
{
    std::vector<Segment> segments; // in file order, up to and including SOS
    bool endsWithEoi = false;
};

unsigned be16(const std::vector<std::uint8_t> &b, std::size_t at)
{
    return (unsigned(b.at(at)) << 8) | b.at(at + 1);
}

std::vector<std::uint8_t> readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Walks the marker segments from SOI to the start of scan.  Returns nothing when the
// structure is broken (no SOI, a length running past the end, no SOS).
std::optional<ParsedJpeg> parseJpeg(const std::vector<std::uint8_t> &data)
{
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    ParsedJpeg result;
    std::size_t pos = 2;
    while (pos < data.size()) {
        if (data[pos] != 0xFF)
            return std::nullopt;
        while (pos < data.size() && data[pos] == 0xFF) // fill bytes
            ++pos;
        if (pos >= data.size())
            return std::nullopt;
        const std::uint8_t marker = data[pos++];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length field
            result.segments.push_back({marker, {}});
            continue;
        }
        if (marker == 0xD9 || pos + 2 > data.size())
            return std::nullopt; // EOI or truncation before any scan
        const unsigned length = be16(data, pos);
        if (length < 2 || pos + length > data.size())
            return std::nullopt;
        result.segments.push_back({marker, std::vector<std::uint8_t>(data.begin() + pos + 2,
                                                                     data.begin() + pos + length)});
        pos += length;
        if (marker == 0xDA) {
            result.endsWithEoi =
                data.size() >= 2 && data[data.size() - 2] == 0xFF && data[data.size() - 1] == 0xD9;
            return result;
        }
    }
    return std::nullopt;
}

// SOF0..SOF15, leaving out DHT (C4), JPG (C8) and DAC (CC) which share the range.
bool isStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

class FrameFormat : public testing::TestWithParam<std::tuple<FrameSet, int>>
{};

TEST_P(FrameFormat, MatchesWindowJpegLayout)
{
    const auto [set, index] = GetParam();
    const std::string path = framePath(set, index);
    const std::vector<std::uint8_t> data = readFile(path);
    ASSERT_FALSE(data.empty()) << "cannot read " << path;

    EXPECT_GE(data.size(), set.minBytes);
    EXPECT_LE(data.size(), set.maxBytes);

    const std::optional<ParsedJpeg> jpeg = parseJpeg(data);
    ASSERT_TRUE(jpeg.has_value()) << "marker structure is broken";
    EXPECT_TRUE(jpeg->endsWithEoi);
    ASSERT_FALSE(jpeg->segments.empty());

    // JFIF APP0 must come straight after SOI.
    const Segment &app0 = jpeg->segments.front();
    ASSERT_EQ(app0.marker, 0xE0);
    ASSERT_GE(app0.payload.size(), 12u);
    EXPECT_EQ(std::string(app0.payload.begin(), app0.payload.begin() + 5),
              std::string("JFIF\0", 5));
    EXPECT_EQ(app0.payload[5], 1) << "JFIF major version";
    EXPECT_EQ(app0.payload[6], 1) << "JFIF minor version";
    EXPECT_EQ(app0.payload[7], 1) << "density units must be dots per inch";
    EXPECT_EQ(be16(app0.payload, 8), set.dotsPerInch) << "x density";
    EXPECT_EQ(be16(app0.payload, 10), set.dotsPerInch) << "y density";

    std::vector<const Segment *> frames;
    for (const Segment &s : jpeg->segments) {
        if (isStartOfFrame(s.marker))
            frames.push_back(&s);
    }
    ASSERT_EQ(frames.size(), 1u) << "expected exactly one frame header";
    const Segment &sof = *frames.front();
    EXPECT_EQ(sof.marker, 0xC0) << "frame must be baseline DCT (SOF0)";
    ASSERT_GE(sof.payload.size(), 6u);
    EXPECT_EQ(sof.payload[0], 8) << "sample precision";
    EXPECT_EQ(be16(sof.payload, 1), unsigned(set.height)) << "height";
    EXPECT_EQ(be16(sof.payload, 3), unsigned(set.width)) << "width";
    ASSERT_EQ(sof.payload[5], 3) << "component count";
    ASSERT_EQ(sof.payload.size(), 6u + 3 * 3);
    // JFIF's YCbCr components are numbered 1, 2, 3.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(sof.payload[6 + 3 * c], c + 1) << "component " << c;
}

INSTANTIATE_TEST_SUITE_P(AllFrames, FrameFormat,
                         testing::Combine(testing::Values(SingleDensity, DoubleDensity),
                                          testing::Range(1, FrameCount + 1)),
                         [](const testing::TestParamInfo<std::tuple<FrameSet, int>> &info) {
                             return frameName(std::get<0>(info.param), std::get<1>(info.param));
                         });

} // namespace
