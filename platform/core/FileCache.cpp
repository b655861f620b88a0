#include "platform/core/FileCache.h"

#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

namespace platform::FileCache {
namespace {

struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& o) const
    {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec;
    }
};

struct Slot {
    Stamp stamp;
    std::shared_ptr<const std::string> text;
};

struct Cache {
    std::mutex mutex;
    std::map<std::string, Slot> files;
    std::atomic<size_t> reads{0};
};

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

bool StampOf(const std::filesystem::path& path, Stamp& stamp)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    stamp = Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    return true;
}

// File times are coarse: a file changed twice within one tick keeps its stamp. A file changed this
// recently is read each time until its stamp is old enough to tell changes apart.
bool RecentlyChanged(const Stamp& stamp)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.modified.tv_sec < 2;
}

std::shared_ptr<const std::string> ReadWhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto text =
        std::make_shared<std::string>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? nullptr : std::move(text);
}

}  // namespace

std::shared_ptr<const std::string> Text(const std::filesystem::path& path)
{
    Cache& cache = TheCache();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    const std::string key = (ec ? path : absolute).lexically_normal().string();
    Stamp before;
    if (!StampOf(path, before)) {
        const std::lock_guard lock(cache.mutex);
        cache.files.erase(key);
        return nullptr;
    }
    {
        const std::lock_guard lock(cache.mutex);
        const auto found = cache.files.find(key);
        if (found != cache.files.end() && found->second.stamp == before) return found->second.text;
    }
    ++cache.reads;
    std::shared_ptr<const std::string> text = ReadWhole(path);
    Stamp after;
    // A file that changed while it was read is returned but not kept: the next call reads it again.
    if (!text || !StampOf(path, after) || !(after == before) || RecentlyChanged(after)) return text;
    const std::lock_guard lock(cache.mutex);
    cache.files[key] = Slot{before, text};
    return text;
}

size_t DiskReads()
{
    return TheCache().reads.load();
}

}  // namespace platform::FileCache
