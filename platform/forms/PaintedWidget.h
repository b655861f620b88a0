#pragma once
// A plain widget whose content a control paints (shape, line, picture box).
#include <QPainter>
#include <QWidget>
#include <functional>

namespace platform {

class PaintedWidget : public QWidget {
public:
    using Painter = std::function<void(QPainter&)>;
    explicit PaintedWidget(Painter painter) : painter_(std::move(painter)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        painter_(p);
    }

private:
    Painter painter_;
};

}  // namespace platform
