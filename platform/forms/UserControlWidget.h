#pragma once
// The window of a user control: paints its background and raises the control's Paint.
#include <QWidget>

namespace platform {

class UserControl;

class UserControlWidget : public QWidget {
public:
    explicit UserControlWidget(UserControl* owner) : owner_(owner) {}
    UserControl* Owner() const { return owner_; }
    void Detach() { owner_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    UserControl* owner_;
};

}  // namespace platform
