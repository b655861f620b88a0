#pragma once
// A client of the window-subclassing service: it answers, per hooked message, whether the window's
// own handling runs before it, after it or not at all, and handles the message.
#include <cstdint>

class QWidget;

namespace wayfell {

enum EMsgResponse : int32_t { emrConsume = 0, emrPostProcess = 1, emrPreprocess = 2 };

class IPrivateSubclass {
public:
    static constexpr const char* kIid = "{95FBF6A5-F3B8-41AE-9872-5184D2534A1D}";

    virtual ~IPrivateSubclass() = default;
    virtual EMsgResponse MsgResponse() = 0;
    // wParam and lParam carry pointers where a message needs one, so they are pointer-sized.
    virtual intptr_t WindowProc(QWidget* hWnd, int32_t iMsg, intptr_t wParam, intptr_t lParam) = 0;
};

}  // namespace wayfell
