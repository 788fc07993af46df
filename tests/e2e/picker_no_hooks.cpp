// The picker's window with no controller: it must open, show every control,
// ignore all input and close normally.
#include "run_picker.h"

int main()
{
    return palette::RunPicker(nullptr, nullptr);
}
