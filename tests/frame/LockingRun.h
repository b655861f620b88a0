#pragma once
// Another run of the program that holds the lock of a folder: a child process with a lock of its own,
// until LetGo or the end of the object; and whether a run could take that lock now.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace frametest {

class LockingRun {
public:
    explicit LockingRun(const std::filesystem::path& folder)
    {
        int ready[2];
        if (::pipe(ready) != 0) return;
        if (::pipe(release_) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(release_[1]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            const bool locked = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
            (void)!::write(ready[1], locked ? "y" : "n", 1);
            // Until the parent lets go or ends.
            char c = 0;
            (void)!::read(release_[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release_[0]);
        char c = 0;
        held_ = child_ > 0 && ::read(ready[0], &c, 1) == 1 && c == 'y';
        ::close(ready[0]);
    }
    ~LockingRun() { LetGo(); }
    LockingRun(const LockingRun&) = delete;
    LockingRun& operator=(const LockingRun&) = delete;

    bool Held() const { return held_; }
    void LetGo()
    {
        if (release_[1] >= 0) ::close(release_[1]);
        release_[1] = -1;
        if (child_ > 0) ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }

private:
    int release_[2] = {-1, -1};
    pid_t child_ = -1;
    bool held_ = false;
};

inline bool TurnFree(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) ::close(fd);
    return free;
}

}  // namespace frametest
