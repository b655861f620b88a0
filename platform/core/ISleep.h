#pragma once
// Blocking pause of the caller (Win32 Sleep), replaceable in tests.

namespace platform {

class ISleep {
public:
    virtual ~ISleep() = default;
    virtual void Sleep(int milliseconds) = 0;
};

// Really blocks the calling thread.
class ThreadSleep : public ISleep {
public:
    void Sleep(int milliseconds) override;
};

}  // namespace platform
