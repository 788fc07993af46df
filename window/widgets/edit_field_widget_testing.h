#pragma once

// For tests: how many pictures of its texts an edit field keeps.

#include "window/widgets/edit_field_widget.h"

namespace palette {

qsizetype KeptFieldPictures(const EditFieldWidget& field);

} // namespace palette
