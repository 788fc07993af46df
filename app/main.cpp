#include "picker/controller.h"
#include "window/run_picker.h"

int main()
{
    return palette::RunPicker(palette::InitPickerViews, palette::HandleControlEvent);
}
