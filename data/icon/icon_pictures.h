#pragma once

// The picker's field and bar pictures for the icon, drawn off screen by the
// same code that draws them in the window.

#include <QColor>
#include <QImage>

namespace palette {

struct IconPictures {
    QImage field;       // the colour field with its crosshair, as on screen
    QImage bar;         // the lightness bar canvas with its pointer
    QImage fieldColors; // the field's colours alone, no frame and no crosshair
    QImage barColors;   // the bar's colour column alone
    QColor panel;       // the window's panel colour that the bar stands on
    int barLeft = 0;    // the bar's left edge, from the field's, in pixels
    int width = 0;      // from the field's left edge to the bar's right edge
};

IconPictures DrawIconPictures();

} // namespace palette
