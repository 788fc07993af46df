#include "icon_pictures.h"

#include "button_face.h"
#include "canvas_registry.h"
#include "control_numbers.h"
#include "drawing.h"
#include "picker_types.h"
#include "render.h"

namespace palette {
namespace {

// The window's canvas sizes and the bar's offset from the field.
constexpr int fieldSize = 257;
constexpr int barWidth = 28;
constexpr int barOffset = 270;

// The colour the icon shows chosen: a clear blue, with the crosshair away
// from the field's edges and the bar's pointer near its middle.
constexpr PickerState iconColor{.hue = 150, .lightness = 130, .saturation = 190};

QImage Picture(const Surface& surface)
{
    const QImage view(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(), surface.Height(),
                      surface.Width() * 4, QImage::Format_RGB32);
    return view.copy();
}

QColor ToQColor(PackedRgb color)
{
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

IconPictures DrawIconPictures()
{
    Surface field(fieldSize, fieldSize, 0);
    Surface bar(barWidth, fieldSize, 0);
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
    pictures.panel = ToQColor(ButtonFaceColor());
    pictures.barLeft = barOffset;
    pictures.width = barOffset + barWidth;

    ReleaseImage(pickerState.fieldImage);
    pickerState.fieldImage = 0;
    DetachCanvas(ColorField);
    DetachCanvas(LightnessBar);
    return pictures;
}

} // namespace palette
