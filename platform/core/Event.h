#pragma once
// Synchronous event with VB RaiseEvent semantics: handlers run in connection order, inside the raise.
// Handlers may connect, disconnect or raise again while a raise is running: every raise walks a
// snapshot of the connections, skips those disconnected meanwhile and never calls one connected
// after it started. Arguments may be references, so a handler can change a caller's variable.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct EventSlotBase {
    bool connected = true;
    int running = 0;  // calls of this handler in progress
    virtual ~EventSlotBase() = default;
    // Frees the handler and what it captured once it is disconnected and no call of it is running.
    void ReleaseIfIdle()
    {
        if (!connected && running == 0) ReleaseHandler();
    }

protected:
    virtual void ReleaseHandler() = 0;
};
}  // namespace detail

// A handle to one handler; disconnecting twice or after the event is gone is harmless.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::EventSlotBase> slot) : slot_(std::move(slot)) {}

    void Disconnect()
    {
        if (auto s = slot_.lock()) {
            s->connected = false;
            s->ReleaseIfIdle();
        }
        slot_.reset();
    }
    bool Connected() const
    {
        auto s = slot_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::EventSlotBase> slot_;
};

// Disconnects on destruction; for handlers whose target dies before the event source.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::exchange(o.c_, Connection{})) {}
    ScopedConnection& operator=(ScopedConnection&& o) noexcept
    {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::exchange(o.c_, Connection{});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.Disconnect(); }

    void Disconnect() { c_.Disconnect(); }
    bool Connected() const { return c_.Connected(); }
    Connection Release() { return std::exchange(c_, Connection{}); }

private:
    Connection c_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event()
    {
        // A raise still running on a snapshot must not call handlers of a dead source.
        for (auto& s : slots_) s->connected = false;
    }

    Connection Connect(Handler handler)
    {
        Prune();
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        slots_.push_back(slot);
        return Connection(slot);
    }

    void Raise(Args... args)
    {
        const std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (!slot->connected) continue;
            struct Running {
                Slot& s;
                explicit Running(Slot& slot) : s(slot) { ++s.running; }
                ~Running()
                {
                    --s.running;
                    s.ReleaseIfIdle();
                }
            } running(*slot);
            slot->handler(args...);
        }
    }
    void operator()(Args... args) { Raise(args...); }

    void DisconnectAll()
    {
        for (auto& s : slots_) {
            s->connected = false;
            s->ReleaseIfIdle();
        }
        slots_.clear();
    }
    size_t HandlerCount() const
    {
        return static_cast<size_t>(
            std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s->connected; }));
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;

    protected:
        void ReleaseHandler() override { Handler{}.swap(handler); }
    };

    void Prune()
    {
        std::erase_if(slots_, [](const auto& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace platform
