#pragma once

// For tests: how many pictures of its texts an edit field keeps.

#include "edit_field_widget.h"

namespace palette {

inline qsizetype KeptFieldPictures(const EditFieldWidget& field)
{
    return field.Pictures().Count();
}

} // namespace palette
