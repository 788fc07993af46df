#pragma once

// Test-only access to the drawing layer: faults that make the platform's
// refusals reproducible, and a look at images.

#include "image_id.h"
#include "surface.h"

#include <cstddef>

namespace palette {

// Each set flag makes that operation fail as if the platform refused it.
struct DrawingFaults {
    bool createImage = false;
    bool beginImage = false;
    bool beginCanvas = false;
};
void SetDrawingFaults(DrawingFaults faults);

// The image's pixels, or null for an id without an image.
const Surface* ImageSurface(ImageId image);
std::size_t ImageCount();
// True while a drawing block is open.
bool IsDrawing();

} // namespace palette
