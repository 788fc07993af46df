/*
 * Lays out the picker window as a constant table. Each row gives a control's number, kind,
 * position, size, first text and, for most rows, an accessible name. The colour field is FieldSize
 * square, and the lightness bar matches its height. The swatches sit inside the PaletteBox rows,
 * 30 pixels apart, at x = 10 + 30 * (i % 8) and y = 10 or 40, so swatch 3 sits at 100, 10.
 * PickerControls gives the rows in creation order, and FindControlRow looks up one row by its
 * number.
 */
#include "control_table.h"

#include "control_numbers.h"

namespace palette {
namespace {

using enum ControlKind;

// Positions are in the parent's client pixels; the palette swatches' parent is
// PaletteBox, two rows of eight.
constexpr ControlRow controlTable[] = {
    // number                 kind          x    y    w    h    text             name
    {ColorField,              Canvas,       5,   15,  FieldSize, FieldSize, "", "Hue and saturation"},
    {LightnessBar,            Canvas,       275, 15,  28,  FieldSize, "",        "Lightness"},
    {NewSwatch,               Label,        415, 60,  70,  35,  "",              "new Color"},
    {PreviewFrame,            Frame,        320, 9,   175, 95,  "Preview"},
    {CurrentSwatch,           Canvas,       415, 25,  70,  35,  "",              "current Color"},
    {CurrentLabel,            Label,        330, 40,  75,  15,  "current Color:"},
    {NewLabel,                Label,        330, 75,  75,  15,  "new Color:"},
    {SettingsFrame,           Frame,        320, 105, 175, 160, "Color Settings"},
    {RedLabel,                Label,        330, 130, 15,  20,  "R"},
    {RedEdit,                 EditField,    350, 125, 40,  25,  "",              "Red"},
    {GreenEdit,               EditField,    350, 160, 40,  25,  "",              "Green"},
    {GreenLabel,              Label,        330, 165, 15,  20,  "G"},
    {BlueLabel,               Label,        330, 200, 15,  20,  "B"},
    {BlueEdit,                EditField,    350, 195, 40,  25,  "",              "Blue"},
    {AlphaLabel,              Label,        330, 235, 15,  20,  "A"},
    {AlphaEdit,               EditField,    350, 230, 40,  25,  "1.0",           "Alpha"},
    {HueLabel,                Label,        425, 130, 15,  20,  "H"},
    {SaturationLabel,         Label,        425, 165, 15,  20,  "S"},
    {LightnessLabel,          Label,        425, 200, 15,  20,  "L"},
    {RedTrack,                TrackBar,     390, 125, 20,  25,  "",              "Red level"},
    {GreenTrack,              TrackBar,     390, 160, 20,  25,  "",              "Green level"},
    {BlueTrack,               TrackBar,     390, 195, 20,  25,  "",              "Blue level"},
    {HueEdit,                 EditField,    445, 125, 40,  25,  "100",           "Hue"},
    {SaturationEdit,          EditField,    445, 160, 40,  25,  "100",           "Saturation"},
    {LightnessEdit,           EditField,    445, 195, 40,  25,  "100",           "Lightness"},
    {OkButton,                PushButton,   425, 295, 70,  45,  "OK"},
    {CancelButton,            PushButton,   325, 295, 70,  45,  "Cancel"},
    {PaletteBox,              Container,    10,  280, 250, 60,  "",              "Palette"},
    {FirstPaletteSwatch + 0,  Canvas,       10,  10,  20,  20,  "",              "Palette color 1"},
    {FirstPaletteSwatch + 1,  Canvas,       40,  10,  20,  20,  "",              "Palette color 2"},
    {FirstPaletteSwatch + 2,  Canvas,       70,  10,  20,  20,  "",              "Palette color 3"},
    {FirstPaletteSwatch + 3,  Canvas,       100, 10,  20,  20,  "",              "Palette color 4"},
    {FirstPaletteSwatch + 4,  Canvas,       130, 10,  20,  20,  "",              "Palette color 5"},
    {FirstPaletteSwatch + 5,  Canvas,       160, 10,  20,  20,  "",              "Palette color 6"},
    {FirstPaletteSwatch + 6,  Canvas,       190, 10,  20,  20,  "",              "Palette color 7"},
    {FirstPaletteSwatch + 7,  Canvas,       220, 10,  20,  20,  "",              "Palette color 8"},
    {FirstPaletteSwatch + 8,  Canvas,       10,  40,  20,  20,  "",              "Palette color 9"},
    {FirstPaletteSwatch + 9,  Canvas,       40,  40,  20,  20,  "",              "Palette color 10"},
    {FirstPaletteSwatch + 10, Canvas,       70,  40,  20,  20,  "",              "Palette color 11"},
    {FirstPaletteSwatch + 11, Canvas,       100, 40,  20,  20,  "",              "Palette color 12"},
    {FirstPaletteSwatch + 12, Canvas,       130, 40,  20,  20,  "",              "Palette color 13"},
    {FirstPaletteSwatch + 13, Canvas,       160, 40,  20,  20,  "",              "Palette color 14"},
    {FirstPaletteSwatch + 14, Canvas,       190, 40,  20,  20,  "",              "Palette color 15"},
    {FirstPaletteSwatch + 15, Canvas,       220, 40,  20,  20,  "",              "Palette color 16"},
    {PaletteBox,              EndContainer, 0,   0,   0,   0,   ""},
};

} // namespace

// The whole table in creation order, with the closing EndContainer row last. The view stays valid
// for the life of the program.
std::span<const ControlRow> PickerControls()
{
    return controlTable;
}

// Scans the table from the top and returns the first row with that number. For 29 that is the
// Container row at 10, 280 with size 250 by 60, never the EndContainer row that follows the
// swatches. A number no row holds, such as 13, gives null.
const ControlRow* FindControlRow(std::int32_t number)
{
    for (const ControlRow& row : controlTable) {
        // Returning on the first match is what makes the box's own row shadow its closing row.
        if (row.number == number)
            return &row;
    }
    return nullptr;
}

} // namespace palette
