#pragma once
// A setting a method changes while it runs (the user interfaces' lock state, the retry count of the
// communication) and gives back afterwards: the value before the first Set is kept and put back by
// Restore, or when the holder goes. A target that has gone reads as no value and is left alone.
#include <functional>
#include <optional>
#include <utility>

namespace tolvane {

template <class T>
class HeldSetting {
public:
    using Getter = std::function<std::optional<T>()>;
    using Setter = std::function<void(const T&)>;

    HeldSetting(Getter get, Setter set) : get_(std::move(get)), set_(std::move(set)) {}
    ~HeldSetting()
    {
        try {
            Restore();
        } catch (...) {
            // A runtime that is going away keeps no setting worth restoring.
        }
    }
    HeldSetting(const HeldSetting&) = delete;
    HeldSetting& operator=(const HeldSetting&) = delete;

    void Set(const T& value)
    {
        if (!previous_) {
            previous_ = get_();
            if (!previous_) return;
        }
        set_(value);
    }
    void Restore()
    {
        if (!previous_) return;
        const T value = *std::exchange(previous_, std::nullopt);
        set_(value);
    }
    bool Held() const { return previous_.has_value(); }

private:
    Getter get_;
    Setter set_;
    std::optional<T> previous_;
};

}  // namespace tolvane
