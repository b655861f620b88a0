#pragma once
// A key event posted by PostKeyStroke. Besides the Qt key it carries the VB key code and the key data
// of the message it stands for, so that a receiver can read codes Qt has no key for (32767).
#include <QKeyEvent>
#include <cstdint>

namespace paramix {

class PostedKeyEvent : public QKeyEvent {
public:
    PostedKeyEvent(Type type, int qtKey, Qt::KeyboardModifiers modifiers, int keyCode, uint32_t keyData)
        : QKeyEvent(type, qtKey, modifiers), keyCode_(keyCode), keyData_(keyData)
    {
    }

    int KeyCode() const { return keyCode_; }
    uint32_t KeyData() const { return keyData_; }

private:
    int keyCode_;
    uint32_t keyData_;
};

}  // namespace paramix
