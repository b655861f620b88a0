#pragma once
// The progress of a transfer for a person waiting at a terminal: the transactions done of those the
// transfer takes, at most once a second.
#include <chrono>
#include <cstddef>
#include <ostream>

namespace runtime {
class ProcessManager;
}

namespace frame {

class HartChannel;

class TransferProgress {
public:
    TransferProgress(bool upload, const runtime::ProcessManager& processes, const HartChannel& channel);

    // Writes a line when a second has passed since the start or the last line.
    void Report(std::ostream& out);

private:
    bool upload_;
    const HartChannel& channel_;
    size_t before_;
    size_t expected_;
    std::chrono::steady_clock::time_point next_;
};

}  // namespace frame
