#include "icon_pictures.h"

#include "button_face.h"
#include "canvas_registry.h"
#include "control_numbers.h"
#include "control_table.h"
#include "drawing.h"
#include "picker_types.h"
#include "render.h"

namespace palette {
namespace {

// The bar's size and place beside the field, as in the window.
const ControlRow& fieldRow = *FindControlRow(ColorField);
const ControlRow& barRow = *FindControlRow(LightnessBar);

// The colour the icon shows chosen: a clear blue, with the crosshair away
// from the field's edges and the bar's pointer near its middle.
constexpr PickerState iconColor{.hue = 150, .lightness = 130, .saturation = 190};

QImage Picture(const Surface& surface)
{
    const QImage view(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                      surface.Width() * 4, QImage::Format_RGB32);
    return view.copy();
}

} // namespace

IconPictures DrawIconPictures()
{
    Surface field(FieldSize, FieldSize, 0);
    Surface bar(barRow.width, barRow.height, 0);
    AttachCanvas(ColorField, &field, [] {});
    AttachCanvas(LightnessBar, &bar, [] {});

    pickerState = iconColor;
    RenderFieldImage();
    DrawColorField();
    DrawLightnessBar();

    IconPictures pictures;
    pictures.field = Picture(field);
    pictures.bar = Picture(bar);
    pictures.barColors = pictures.bar.copy(1, 1, 18, 255);
    if (BeginDrawCanvas(ColorField)) {
        CopyImage(pickerState.fieldImage, 0, 0);
        EndDraw();
    }
    pictures.fieldColors = Picture(field).copy(1, 1, 255, 255);
    const PackedRgb panel = ButtonFaceColor();
    pictures.panel = QColor(RedOf(panel), GreenOf(panel), BlueOf(panel));
    pictures.barLeft = barRow.x - fieldRow.x;
    pictures.width = pictures.barLeft + barRow.width;

    ReleaseImage(pickerState.fieldImage);
    pickerState.fieldImage = 0;
    DetachCanvas(ColorField);
    DetachCanvas(LightnessBar);
    return pictures;
}

} // namespace palette
