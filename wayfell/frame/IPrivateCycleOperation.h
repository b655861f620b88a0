#pragma once
// The display of a running cycle.
namespace wayfell {

class IPrivateCycleOperation {
public:
    static constexpr const char* kIid = "{829E69AF-ECB1-41EF-954C-3FBC11CC1D5D}";

    virtual ~IPrivateCycleOperation() = default;
    virtual void Start() = 0;
    // The cycle stopped on an error.
    virtual void Disturbed() = 0;
    virtual void Halt() = 0;
};

}  // namespace wayfell
