#pragma once
// The window of a user control: paints its background and raises the control's Paint. Like a VB user
// control with constituent controls that take the focus, it is no Tab stop of its own: the focus
// passes on to them.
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
    void focusInEvent(QFocusEvent* event) override;

private:
    bool HoldsATabStop() const;

    UserControl* owner_;
};

}  // namespace platform
