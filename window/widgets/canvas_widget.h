#pragma once

// A canvas control: shows its Surface 1:1 and reports the mouse input over it.

#include "own_window.h"
#include "platform.h"
#include "surface.h"

#include <QWidget>

#include <cstdint>

class QSinglePointEvent;

namespace palette {

class CanvasWidget : public QWidget {
    Q_OBJECT

public:
    // What a piece of mouse input over the canvas amounts to.
    enum class Input { LeftPress, Move, Other };

    CanvasWidget(std::int32_t number, const QRect& geometry, QWidget* parent);
    ~CanvasWidget() override;

    QPaintEngine* paintEngine() const override;

signals:
    // `pixel`: the canvas's logical pixel under the pointer; outside the
    // canvas while it holds the mouse.
    void mouseInput(CanvasWidget::Input input, QPoint pixel, Qt::MouseButtons buttons);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint Pixel(const QSinglePointEvent& event) const;
    void Report(Input input, QPoint pixel, Qt::MouseButtons buttons);
    void ShowChanges();

    std::int32_t m_number = 0;
    Surface m_surface;
    // What the screen shows, to find the pixels a drawing pass changed.
    Surface m_shown;
    // Once the canvas has a window of its own, its rows go there directly.
    OwnWindow<RowsOutput> m_ownWindow;
    QPoint m_lastPixel;
    // Pressed with only the left button: every move is ours, wherever the pointer is.
    bool m_holding = false;
    // The pointer has entered and not moved since.
    bool m_enteredAnew = false;
};

} // namespace palette
