/*
 * Hands RunPicker the view setup and event handler; its result is the exit status.
 */
#include "controller.h"
#include "run_picker.h"

int main()
{
    return palette::RunPicker(palette::InitPickerViews, palette::HandleControlEvent);
}
