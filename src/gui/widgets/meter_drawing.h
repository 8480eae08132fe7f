// The venturi meter drawing shown in the main window (as rendered at build
// time, prerendered_pictures.h), the reading's report and the theory document.
#pragma once

#include <QImage>

namespace quorelix {

// A 297 x 122 line drawing on white: the tube with its centre line, flow
// arrows V1 and V2, sections 1 and 2 with their diameters, and the inverted-U
// manometer with the heads h1 and h2.
QImage DrawMeterImage();

}  // namespace quorelix
