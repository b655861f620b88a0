#pragma once
// Keeps a nesting counter raised for one scope, also when the scope ends by an error.
#include <cstdint>

namespace tolvane {

class DepthGuard {
public:
    explicit DepthGuard(int32_t& depth) : depth_(depth) { ++depth_; }
    ~DepthGuard() { --depth_; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    int32_t& depth_;
};

}  // namespace tolvane
