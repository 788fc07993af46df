#pragma once

// What each canvas tells a screen reader: the role its picture plays and
// what it shows of the picker's state.

#include "canvas_widget.h"

#include <cstdint>

namespace palette {

struct CanvasReadingRow {
    std::int32_t number = 0;
    QAccessible::Role role = QAccessible::Graphic;
    CanvasWidget::Reading (*read)() = nullptr;
};

// The row of a canvas; a plain picture (a swatch) has none.
const CanvasReadingRow* FindCanvasReading(std::int32_t number);

} // namespace palette
