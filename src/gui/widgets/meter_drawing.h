// The venturi meter drawing shown in the main window (meter_picture.h), the
// reading's report and the theory document.
#pragma once

#include <QImage>

namespace quorelix {

// A 297 x 122 line drawing on white: the tube with its centre line, flow
// arrows V1 and V2, sections 1 and 2 with their diameters, and the inverted-U
// manometer with the heads h1 and h2. At `scale` the image holds that many
// device pixels for each of the drawing's and carries the scale as its device
// pixel ratio: the same drawing, sharp on a screen of that ratio.
QImage DrawMeterImage(qreal scale = 1);

}  // namespace quorelix
