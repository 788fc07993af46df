#pragma once

// A frame control: a group box that renders its frame once and then paints
// that picture. The style rebuilds a frame from an image resource on every
// paint, and the edit fields take their backdrop from this picture.

#include <QGroupBox>
#include <QPixmap>

namespace palette {

class FrameWidget : public QGroupBox {
    Q_OBJECT

public:
    FrameWidget(const QString& title, QWidget* parent);

    // The frame as it paints itself, with transparent pixels where it shows what lies beneath.
    const QPixmap& Rendered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_rendered;
    QString m_renderedTitle;
};

} // namespace palette
