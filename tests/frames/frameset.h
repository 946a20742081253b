#pragma once

#include <cstddef>
#include <ostream>
#include <string>

// One of the two sets of pictures the program carries: the window's own 512 x 384 pictures,
// and the same frames rendered at twice the density for scaled screens.
struct FrameSet
{
    const char *name;
    const char *fileSuffix; // between "ImageN" and ".jpg"
    const char *nameSuffix; // the same, as it may appear in a test name
    int width;
    int height;
    unsigned dotsPerInch;
    // Each set is encoded into a size band of its own, at the quality that lands it there.
    std::size_t minBytes;
    std::size_t maxBytes;
};

inline constexpr int FrameCount = 12;

inline constexpr FrameSet SingleDensity{.name = "SingleDensity",
                                        .fileSuffix = "",
                                        .nameSuffix = "",
                                        .width = 512,
                                        .height = 384,
                                        .dotsPerInch = 96,
                                        .minBytes = 25834,
                                        .maxBytes = 26263};
inline constexpr FrameSet DoubleDensity{.name = "DoubleDensity",
                                        .fileSuffix = "@2x",
                                        .nameSuffix = "_2x",
                                        .width = 1024,
                                        .height = 768,
                                        .dotsPerInch = 192,
                                        .minBytes = 75000,
                                        .maxBytes = 76500};

inline std::string framePath(const FrameSet &set, int index)
{
    return std::string(FRAMES_DIR) + "/Image" + std::to_string(index) + set.fileSuffix + ".jpg";
}

inline std::string frameName(const FrameSet &set, int index)
{
    return "Image" + std::to_string(index) + set.nameSuffix;
}

// How a test framework prints the set in a test's parameters.
inline void PrintTo(const FrameSet &set, std::ostream *out)
{
    *out << set.name;
}
