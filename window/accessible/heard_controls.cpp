/*
 * Keeps one program-wide list that pairs each control number with its widget, so accessibility
 * code can go from either one to the other. HearControl replaces any earlier entry under the same
 * number, drops entries whose widget is gone, and then names the widget, describing it as inert
 * when its number is listed. Both lookups scan the list in order.
 */
#include "heard_controls.h"

#include "control_numbers.h"
#include "control_table.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace palette {
namespace {

struct Heard {
    std::int32_t number;
    QPointer<QWidget> control;
};

std::vector<Heard>& HeardControls()
{
    static std::vector<Heard> heard;
    return heard;
}

// Fields and track bars a listener can reach and change, though nothing
// reads them: their numbers would contradict the colour the rest describes.
constexpr std::int32_t inertControls[] = {
    AlphaEdit, HueEdit, SaturationEdit, LightnessEdit, RedTrack, GreenTrack, BlueTrack,
};
constexpr char inertDescription[] = "Does not follow the chosen color";

} // namespace

void HearControl(const ControlRow& row, QWidget* control)
{
    auto& heard = HeardControls();
    // Removing the same number keeps one entry per number, and removing null pointers sheds
    // widgets already deleted, so the list does not grow from window to window.
    std::erase_if(heard, [&](const Heard& entry) { return entry.number == row.number || !entry.control; });
    heard.push_back({row.number, control});
    // A name whose first character is zero leaves the widget's own accessible name as it was.
    if (*row.name)
        control->setAccessibleName(QString::fromUtf8(row.name));
    if (std::ranges::find(inertControls, row.number) != std::end(inertControls))
        control->setAccessibleDescription(QString::fromLatin1(inertDescription));
}

QWidget* HeardControl(std::int32_t number)
{
    for (const Heard& entry : HeardControls()) {
        if (entry.number == number)
            return entry.control;
    }
    return nullptr;
}

std::int32_t HeardNumber(const QObject* control)
{
    // A dead entry holds a null pointer, so without this check a null control would match it and
    // return that stale number.
    if (!control)
        return -1;
    for (const Heard& entry : HeardControls()) {
        if (entry.control == control)
            return entry.number;
    }
    return -1;
}

} // namespace palette
