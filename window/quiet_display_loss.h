#pragma once

// A display that goes away (logout, an X server or Wayland compositor that
// crashed or was killed) ends the session: the program then ends at once
// with exit code 0 and writes nothing. Qt's platforms would warn and exit
// with another code (Xlib would print a line of its own too); they warn
// through Qt's message handler first, which is where an instance of this
// class steps in. The platform tells whether its connection broke.

namespace palette {

class Platform;

class QuietDisplayLoss {
public:
    // `platform` outlives the instance; it is asked from Qt's own threads too.
    explicit QuietDisplayLoss(const Platform& platform);
    ~QuietDisplayLoss();
    QuietDisplayLoss(const QuietDisplayLoss&) = delete;
    QuietDisplayLoss& operator=(const QuietDisplayLoss&) = delete;
};

} // namespace palette
