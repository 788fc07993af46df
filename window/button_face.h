#pragma once

#include "color_model.h"

namespace palette {

// The desktop's colour for the faces of 3-D controls, read anew on every call.
PackedRgb ButtonFaceColor();

} // namespace palette
