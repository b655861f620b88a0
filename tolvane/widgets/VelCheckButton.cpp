#include "tolvane/widgets/VelCheckButton.h"

#include <QCheckBox>
#include <QPainter>

namespace tolvane {

namespace {

// The face of the button: the palette's Button colour, a one-pixel bevel, the caption centred in the
// ButtonText colour; sunken while checked.
class ButtonFace : public QCheckBox {
protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(rect(), palette().color(QPalette::Button));
        const bool sunken = isDown() || isChecked();
        p.setPen(sunken ? QColor(99, 99, 99) : QColor(255, 255, 255));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(sunken ? QColor(255, 255, 255) : QColor(99, 99, 99));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

}  // namespace

VelCheckButton::VelCheckButton()
{
    auto* face = new ButtonFace;
    QObject::connect(face, &QCheckBox::clicked, face, [this] {
        SetValue(Value() == platform::vbChecked ? platform::vbUnchecked : platform::vbChecked);
    });
    ReplaceWidget(face);
}

}  // namespace tolvane
