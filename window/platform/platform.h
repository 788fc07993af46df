#pragma once

// What the window layer and its widgets ask of the platform Qt runs on. This
// class answers for Qt alone, which is always right by itself: no native
// windows lent, no word from the server on the focus, nothing queued past
// Qt, and a lost display known by Qt's own message. A platform's room
// (platform_room.h) answers from its own connection where that helps.

#include "color_model.h"
#include "pixel_rect.h"
#include "surface.h"

#include <functional>

class QString;
class QWidget;

namespace palette {

// Puts a rectangle of a Surface at the same place on a widget's own native window.
using RowsOutput = std::function<void(const Surface& surface, PixelRect rect)>;
// Fills a widget's own native window with one colour.
using FillOutput = std::function<void(PackedRgb color)>;

class Platform {
public:
    Platform() = default;
    virtual ~Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Give the widget a native window of its own and return what puts pixels
    // there; an empty output where the widget cannot have one.
    virtual RowsOutput RowsOnOwnWindow(QWidget& widget);
    virtual FillOutput FillOnOwnWindow(QWidget& widget);
    // True while the display server keeps the keyboard focus on this
    // program's windows, whatever Qt last concluded.
    virtual bool ServerKeepsFocus();
    // Writes what the outputs above have queued on the display connection.
    virtual void WriteQueuedOutput();
    // True where nothing reaches the screen before the display server's next
    // frame, whatever is sent between frames: a canvas then leaves its
    // finished drawing to the end of the pass, which puts the window out once.
    virtual bool OneShowPerPass() const;
    // Whether the connection to the display broke; `message` is what Qt is
    // about to report. May be called from Qt's own threads.
    virtual bool DisplayLost(const QString& message) const;
};

// The platform the program runs on: Qt alone until a room is entered.
Platform& CurrentPlatform();
// `platform` outlives its term as the current one; null goes back to Qt alone.
void SetCurrentPlatform(Platform* platform);

} // namespace palette
