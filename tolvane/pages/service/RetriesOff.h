#pragma once
// Switches the communication's retries off for as long as it lives and then gives back the count found
// before, also when its owner goes without a release. Holders of one communication nest: the first
// keeps the count, the last gives it back.
#include <memory>

namespace runtime {
class CommunicationManager;
}

namespace tolvane {

class RetriesOff {
public:
    explicit RetriesOff(const std::shared_ptr<runtime::CommunicationManager>& communication);
    ~RetriesOff();
    RetriesOff(const RetriesOff&) = delete;
    RetriesOff& operator=(const RetriesOff&) = delete;

private:
    std::weak_ptr<runtime::CommunicationManager> communication_;
    const runtime::CommunicationManager* key_ = nullptr;
};

}  // namespace tolvane
