/*
 * Blocks the calling thread for a positive number of milliseconds; zero or less returns at once.
 */
#include <chrono>
#include <thread>

#include "platform/core/ISleep.h"

namespace platform {

void ThreadSleep::Sleep(int milliseconds)
{
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace platform
