#pragma once

// What each canvas tells a screen reader: the role its picture plays and
// what it shows of the picker's state.

#include <QAccessible>
#include <QString>

#include <cstdint>
#include <optional>

namespace palette {

struct CanvasReading {
    QString description;
    // A slider-like picture: the value it marks, within its range.
    std::optional<int> value;
    int minimum = 0;
    int maximum = 0;
};

struct CanvasReadingRow {
    std::int32_t number = 0;
    QAccessible::Role role = QAccessible::Graphic;
    CanvasReading (*read)() = nullptr;
};

// The row of a canvas; a plain picture (a swatch) has none.
const CanvasReadingRow* FindCanvasReading(std::int32_t number);

} // namespace palette
