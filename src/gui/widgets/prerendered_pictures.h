// The window icon, rendered while the program is built and compiled in as the
// pixels a QImage holds (tools/make_prerendered_pictures.cpp writes them), so
// that no picture file is decoded for it while the program starts.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace quorelix {

struct PrerenderedPicture {
    int width;
    int height;
    const std::uint32_t* pixels;  // premultiplied ARGB, width * height, row after row
};

// The window icon, from 16 x 16 up to 128 x 128.
extern const std::span<const PrerenderedPicture> kPrerenderedProgramIcon;

// The picture as an image over its pixels: read-only, so that drawing on the
// image (or on a pixmap made from it) first copies them.
QImage ImageOf(const PrerenderedPicture& picture);

}  // namespace quorelix
