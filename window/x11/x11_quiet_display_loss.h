#pragma once

// A lost X server (logout, a server that crashed or was killed) ends the
// session: the program then ends at once with exit code 0 and writes
// nothing. Qt's X platform would warn and exit with code 1, and Xlib would
// print a line of its own; both warn through Qt's message handler first,
// which is where an instance of this class steps in.

namespace palette {

class QuietDisplayLoss {
public:
    QuietDisplayLoss();
    ~QuietDisplayLoss();
    QuietDisplayLoss(const QuietDisplayLoss&) = delete;
    QuietDisplayLoss& operator=(const QuietDisplayLoss&) = delete;

    // Watches the X connection of the running application, if it has one.
    void Watch();
};

} // namespace palette
