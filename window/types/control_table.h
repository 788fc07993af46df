#pragma once

// The window's controls, one row each, in creation order. Creation order is
// also the keyboard-focus order.
//
// Canvases, edit fields, track bars and push buttons hold the mouse after a
// press on them until the buttons are released; labels, frames, the container
// and the window's background do not, so a drag begun on them is reported by
// every canvas the pointer then crosses.

#include <cstdint>
#include <span>

namespace palette {

enum class ControlKind {
    Canvas,
    Label,
    EditField,
    Frame,
    TrackBar,
    PushButton,
    Container,    // parents every control created after it ...
    EndContainer, // ... until this row
};

struct ControlRow {
    std::int32_t number = 0;
    ControlKind kind = ControlKind::Label;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    const char* text = "";
    // What a screen reader calls the control when its text does not say
    // (the words beside it); empty for the controls named by their text.
    const char* name = "";
};

// The colour field's side and the lightness bar's height, in pixels: one
// row or column per value from 0 to 255, and one more.
inline constexpr std::int32_t FieldSize = 257;

std::span<const ControlRow> PickerControls();
// The row of a control; null for a number the table does not hold.
const ControlRow* FindControlRow(std::int32_t number);

} // namespace palette
