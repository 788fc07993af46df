/*
 * Lays out the picker window as one constant table: each row gives a control's number, kind,
 * position, size and first text, and PickerControls hands that table out in order. Rows inside the
 * PaletteBox Container row and its EndContainer row are placed relative to the box, not the
 * window. The sixteen swatches step 30 pixels apart: swatch i sits at x = 10 + 30 * (i % 8) and y
 * = 10 or 40 for its row, so swatch 13 lands at 160, 40. The EndContainer row repeats the number
 * 29 only to close the box. It is never created as a control, so it does not replace the box under
 * that number.
 */
#include "window/control_table.h"

#include "window/control_numbers.h"

namespace palette {
namespace {

using enum ControlKind;

// Positions are in the parent's client pixels; the palette swatches' parent is
// PaletteBox, two rows of eight.
constexpr ControlRow controlTable[] = {
    // number                 kind          x    y    w    h    text
    {ColorField,              Canvas,       5,   15,  257, 257, ""},
    {LightnessBar,            Canvas,       275, 15,  28,  257, ""},
    {NewSwatch,               Label,        415, 60,  70,  35,  ""},
    {PreviewFrame,            Frame,        320, 9,   175, 95,  "Preview"},
    {CurrentSwatch,           Canvas,       415, 25,  70,  35,  ""},
    {CurrentLabel,            Label,        330, 40,  75,  15,  "current Color:"},
    {NewLabel,                Label,        330, 75,  75,  15,  "new Color:"},
    {SettingsFrame,           Frame,        320, 105, 175, 160, "Color Settings"},
    {RedLabel,                Label,        330, 130, 15,  20,  "R"},
    {RedEdit,                 EditField,    350, 125, 40,  25,  ""},
    {GreenEdit,               EditField,    350, 160, 40,  25,  ""},
    {GreenLabel,              Label,        330, 165, 15,  20,  "G"},
    {BlueLabel,               Label,        330, 200, 15,  20,  "B"},
    {BlueEdit,                EditField,    350, 195, 40,  25,  ""},
    {AlphaLabel,              Label,        330, 235, 15,  20,  "A"},
    {AlphaEdit,               EditField,    350, 230, 40,  25,  "1.0"},
    {HueLabel,                Label,        425, 130, 15,  20,  "H"},
    {SaturationLabel,         Label,        425, 165, 15,  20,  "S"},
    {LightnessLabel,          Label,        425, 200, 15,  20,  "L"},
    {RedTrack,                TrackBar,     390, 125, 20,  25,  ""},
    {GreenTrack,              TrackBar,     390, 160, 20,  25,  ""},
    {BlueTrack,               TrackBar,     390, 195, 20,  25,  ""},
    {HueEdit,                 EditField,    445, 125, 40,  25,  "100"},
    {SaturationEdit,          EditField,    445, 160, 40,  25,  "100"},
    {LightnessEdit,           EditField,    445, 195, 40,  25,  "100"},
    {OkButton,                PushButton,   425, 295, 70,  45,  "OK"},
    {CancelButton,            PushButton,   325, 295, 70,  45,  "Cancel"},
    {PaletteBox,              Container,    10,  280, 250, 60,  ""},
    {FirstPaletteSwatch + 0,  Canvas,       10,  10,  20,  20,  ""},
    {FirstPaletteSwatch + 1,  Canvas,       40,  10,  20,  20,  ""},
    {FirstPaletteSwatch + 2,  Canvas,       70,  10,  20,  20,  ""},
    {FirstPaletteSwatch + 3,  Canvas,       100, 10,  20,  20,  ""},
    {FirstPaletteSwatch + 4,  Canvas,       130, 10,  20,  20,  ""},
    {FirstPaletteSwatch + 5,  Canvas,       160, 10,  20,  20,  ""},
    {FirstPaletteSwatch + 6,  Canvas,       190, 10,  20,  20,  ""},
    {FirstPaletteSwatch + 7,  Canvas,       220, 10,  20,  20,  ""},
    {FirstPaletteSwatch + 8,  Canvas,       10,  40,  20,  20,  ""},
    {FirstPaletteSwatch + 9,  Canvas,       40,  40,  20,  20,  ""},
    {FirstPaletteSwatch + 10, Canvas,       70,  40,  20,  20,  ""},
    {FirstPaletteSwatch + 11, Canvas,       100, 40,  20,  20,  ""},
    {FirstPaletteSwatch + 12, Canvas,       130, 40,  20,  20,  ""},
    {FirstPaletteSwatch + 13, Canvas,       160, 40,  20,  20,  ""},
    {FirstPaletteSwatch + 14, Canvas,       190, 40,  20,  20,  ""},
    {FirstPaletteSwatch + 15, Canvas,       220, 40,  20,  20,  ""},
    {PaletteBox,              EndContainer, 0,   0,   0,   0,   ""},
};

} // namespace

// Returns a view of the whole table in row order, end row included. The array is constexpr with
// static storage, so the view stays valid for the life of the program. Callers must treat the
// EndContainer row as a marker that closes the box, not as a control to create.
std::span<const ControlRow> PickerControls()
{
    return controlTable;
}

} // namespace palette
