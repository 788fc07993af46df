#include "button_face.h"
#include "button_face_testing.h"

#include <QGuiApplication>
#include <QPalette>

namespace palette {
namespace {

PackedRgb DesktopButtonFace()
{
    // Without an application there is no palette; this is the usual light face.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return PackRgb(240, 240, 240);
    const QColor face = QGuiApplication::palette().color(QPalette::Button);
    return PackRgb(face.red(), face.green(), face.blue());
}

// A test's fixed colour replaces the reader itself, so the desktop's path asks nothing of tests.
constinit PackedRgb fixedFace = 0;

PackedRgb FixedButtonFace()
{
    return fixedFace;
}

using FaceReader = PackedRgb (*)();
constinit FaceReader readFace = DesktopButtonFace;

} // namespace

PackedRgb ButtonFaceColor()
{
    return readFace();
}

void SetButtonFaceOverride(std::optional<PackedRgb> color)
{
    fixedFace = color.value_or(0);
    readFace = color ? FixedButtonFace : DesktopButtonFace;
}

} // namespace palette
