#pragma once

// Which widget stands for which control, as far as a screen reader is
// concerned. The window layer hands each control here as it creates it,
// before it shows.

#include <cstdint>

class QObject;
class QWidget;

namespace palette {

struct ControlRow;

// Names the control and, for one the program never reads or writes, says
// so in its description.
void HearControl(const ControlRow& row, QWidget* control);
// The widget of a number handed here; null for none, or once it is gone.
QWidget* HeardControl(std::int32_t number);
// The number a widget was handed under; -1 for none.
std::int32_t HeardNumber(const QObject* control);

} // namespace palette
