#pragma once
// A Qt event filter that hands the events of the widgets it watches to one function. User controls of
// the library use it to see raw input of their parts before the form layer turns it into events.
#include <QObject>
#include <functional>

namespace paramix {

class InputHook : public QObject {
public:
    // Returns True when the event is handled and must go no further.
    using Handler = std::function<bool(QObject* watched, QEvent* event)>;

    explicit InputHook(Handler handler, QObject* parent = nullptr)
        : QObject(parent), handler_(std::move(handler))
    {
    }

    // Filters installed later run first, so this sees the events before the form layer does.
    void Watch(QObject* object) { object->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

private:
    Handler handler_;
};

}  // namespace paramix
