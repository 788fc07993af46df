#pragma once

// What the program does differently on X11: the canvases' rows and the
// swatch's fill on native windows of their own, written once a pass; the
// server's word on the keyboard focus; whether the connection broke.

#include "platform.h"

struct xcb_connection_t;

namespace palette {

class X11Platform : public Platform {
public:
    // The application must exist and run on xcb.
    X11Platform();

    RowsOutput RowsOnOwnWindow(QWidget& widget) override;
    FillOutput FillOnOwnWindow(QWidget& widget) override;
    bool ServerKeepsFocus() override;
    void WriteQueuedOutput() override;
    bool DisplayLost(const QString& message) const override;

private:
    xcb_connection_t* m_connection = nullptr;
};

} // namespace palette
