#pragma once
// Offered beside IFdtCommunication by a frame's channel whose user connects and disconnects the device
// from the frame's window. The communication manager that holds the channel takes these requests as
// its own connect and disconnect (those of AutoConnect), so the DTM sees the same answers and states.
#include <functional>

namespace runtime {

class ChannelLinkRequests {
public:
    // Answers whether the holder took the request.
    using Handler = std::function<bool(bool connect)>;

    virtual ~ChannelLinkRequests() = default;

    // Asks the holder of the channel to keep a connection open (True) or to close it (False). False
    // when nobody holds the channel or the holder refused.
    bool RequestLink(bool connect) const { return handler_ && handler_(connect); }
    bool HasLinkHandler() const { return static_cast<bool>(handler_); }

    // One holder at a time; a holder clears only its own handler.
    void SetLinkHandler(const void* holder, Handler handler)
    {
        holder_ = holder;
        handler_ = std::move(handler);
    }
    void ClearLinkHandler(const void* holder)
    {
        if (holder_ != holder) return;
        holder_ = nullptr;
        handler_ = nullptr;
    }

private:
    const void* holder_ = nullptr;
    Handler handler_;
};

}  // namespace runtime
