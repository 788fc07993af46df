#pragma once

// A compositor that goes away (logout, a crash, a kill) ends the session:
// the program then ends at once with exit code 0 and writes nothing. Qt's
// Wayland platform would warn and exit with code 1 (255 in later Qt); it
// warns through Qt's message handler first, which is where an instance of
// this class steps in.

namespace palette {

class QuietCompositorLoss {
public:
    QuietCompositorLoss();
    ~QuietCompositorLoss();
    QuietCompositorLoss(const QuietCompositorLoss&) = delete;
    QuietCompositorLoss& operator=(const QuietCompositorLoss&) = delete;

    // Watches the Wayland connection of the running application, if it has one.
    void Watch();
};

} // namespace palette
