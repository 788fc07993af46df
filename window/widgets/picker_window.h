#pragma once

// The picker's one top-level window: fixed client size, close box only,
// centred on the primary screen by its outer size. Closing it only asks:
// the request is queued and the window stays until the shutdown deletes it.

#include <QWidget>

namespace palette {

class PickerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize clientSize{501, 355};

    PickerWindow();

    // The top-left corner that centres an outer (frame) size on a screen.
    static QPoint CentredPosition(const QRect& screen, QSize outer);

signals:
    // The user asked to close the window (close box, window menu, shortcut).
    void closeRequested();
    // Activated, deactivated or moved.
    void windowNotice();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void Centre();

    // The frame's size is known only once the window manager has framed the window.
    bool m_centredWithFrame = false;
    // The filter's own event, at a whole logical pixel, passes by it.
    bool m_movingToPixel = false;
    // A moved press that completes a double-click is on its way to a child.
    bool m_holdingBackPress = false;
};

} // namespace palette
