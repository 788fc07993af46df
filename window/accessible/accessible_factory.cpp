/*
 * Picks an accessible interface by the widget's concrete class: canvases, labels and edit fields
 * get the picker's own, and the picker window gets a plain widget interface with the window role.
 * A function-local static makes the installation run once, however often it is called.
 */
#include "accessible_factory.h"

#include "canvas_accessible.h"
#include "canvas_widget.h"
#include "edit_field_accessible.h"
#include "edit_field_widget.h"
#include "label_accessible.h"
#include "label_widget.h"
#include "picker_window.h"

#include <QAccessibleWidget>

namespace palette {
namespace {

QAccessibleInterface* CreateFor(const QString&, QObject* object)
{
    if (auto* canvas = qobject_cast<CanvasWidget*>(object))
        return new CanvasAccessible(canvas);
    if (auto* label = qobject_cast<LabelWidget*>(object))
        return new LabelAccessible(label);
    if (auto* field = qobject_cast<EditFieldWidget*>(object))
        return new EditFieldAccessible(field);
    // A screen reader hears of an application's main window as a frame, not as a plain panel.
    if (auto* window = qobject_cast<PickerWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    // Null lets Qt go on to its other factories and built-in interfaces.
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(CreateFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace palette
