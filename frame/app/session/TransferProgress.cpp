/*
 * Prints how many transactions a transfer has done out of the number expected. The constructor
 * takes the channel's running count as its zero point and Report subtracts it, so the object is
 * made before the transfer starts, and the channel must outlive it.
 */
#include "frame/app/session/TransferProgress.h"

#include "frame/host/HartChannel.h"
#include "runtime/ProcessManager.h"

namespace frame {
namespace {

constexpr std::chrono::seconds kPeriod{1};

}  // namespace

TransferProgress::TransferProgress(bool upload, const runtime::ProcessManager& processes,
                                   const HartChannel& channel)
    : upload_(upload),
      channel_(channel),
      before_(channel.Transactions()),
      // The link is made and the order code read before the data set.
      expected_((channel.IsConnected() ? 1 : 2) + processes.TransferRequests(!upload).size()),
      next_(std::chrono::steady_clock::now() + kPeriod)
{
}

void TransferProgress::Report(std::ostream& out)
{
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return;
    // Counted from this call rather than from the moment missed, so a late call is not followed by
    // a burst of lines.
    next_ = now + kPeriod;
    out << "corvex-frame: " << (upload_ ? "upload" : "download") << ": " << channel_.Transactions() - before_
        << " of " << expected_ << " transactions" << std::endl;
}

}  // namespace frame
