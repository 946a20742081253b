#pragma once

#include <cstddef>

// Image holders are numbered from 1, Image1 ... Image12, as the viewer asks for their pictures;
// whatever holds something for each of them in order counts from 0.
constexpr std::size_t imageHolderIndex(int imageHolder)
{
    return std::size_t(imageHolder - 1);
}
