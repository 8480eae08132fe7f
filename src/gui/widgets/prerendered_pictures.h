// Pictures rendered while the program is built and compiled in as the pixels a
// QImage holds (tools/make_prerendered_pictures.cpp writes them): the meter
// drawing, the window icon in its sizes, the menu bar's extension chevrons
// and the Fusion group box frame. The main window shows them from where they lie: its start paints,
// decodes and copies nothing for them.
#pragma once

#include <QImage>
#include <cstdint>
#include <span>

#include "gui/widgets/chevrons.h"

namespace quorelix {

struct PrerenderedPicture {
    int width;
    int height;
    bool alpha;                   // premultiplied ARGB; otherwise opaque RGB
    const std::uint32_t* pixels;  // width * height, row after row
};

// The meter drawing as DrawMeterImage paints it.
extern const PrerenderedPicture kPrerenderedMeterDrawing;
// The window icon, from 16 x 16 up to 128 x 128.
extern const std::span<const PrerenderedPicture> kPrerenderedProgramIcon;
// The Fusion style's group box frame, the picture it draws the frame from.
extern const PrerenderedPicture kPrerenderedFusionGroupBoxFrame;
// The chevrons as PaintChevrons paints them, for each way at scales 1 and 2.
extern const std::span<const PrerenderedPicture> kPrerenderedChevrons;
const PrerenderedPicture& PrerenderedChevrons(ChevronWay way, int scale);

// The picture as an image over its pixels: read-only, so that drawing on the
// image (or on a pixmap made from it) first copies them.
QImage ImageOf(const PrerenderedPicture& picture);

}  // namespace quorelix
