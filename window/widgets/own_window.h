#pragma once

// A widget's pixels put past Qt's backing store, on a native window of its
// own that the platform lends (see platform.h). Asked for once, the
// first time the widget has something to show that way; where the platform
// lends none the widget paints through the top-level window as before.

#include <QWidget>

#include <utility>

namespace palette {

template <class Output>
class OwnWindow {
public:
    // True while the widget's pixels go to its own window. Only the first call
    // asks `lend`, which returns the output or an empty one.
    template <class Lend>
    bool Take(QWidget& widget, const Lend& lend)
    {
        if (!std::exchange(m_asked, true)) {
            m_output = lend(widget);
            // Without a paint engine Qt leaves the window's pixels to us.
            if (m_output)
                widget.setAttribute(Qt::WA_PaintOnScreen);
        }
        return bool(m_output);
    }

    // From now on the widget paints through Qt again; its window is not lent anew.
    void GiveBack(QWidget& widget)
    {
        m_output = nullptr;
        widget.setAttribute(Qt::WA_PaintOnScreen, false);
    }

    explicit operator bool() const { return bool(m_output); }
    const Output& operator*() const { return m_output; }

private:
    bool m_asked = false;
    Output m_output;
};

} // namespace palette
