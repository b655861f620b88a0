/*
 * Swaps the frame's widget for a group box that paints its own background and, unless flat, a
 * two-pixel groove: grey on row 0, white on row 1.
 */
#include "tolvane/widgets/SeparatorFrame.h"

#include <QGroupBox>
#include <QPainter>

namespace tolvane {

namespace {

class GrooveBox : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (isFlat()) return;
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(QColor(255, 255, 255));
        p.drawLine(0, 1, width() - 1, 1);
    }
};

}  // namespace

SeparatorFrame::SeparatorFrame()
{
    ReplaceWidget(new GrooveBox);
}

}  // namespace tolvane
