#include "platform/store/save_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace qr {

struct SaveLock::Shared {
    int fd = -1;
    Kind kind = Kind::Read;
    dev_t dev = 0;
    ino_t ino = 0;
    pid_t owner = 0;  // a child made by fork inherits the table, not the lock's ownership
    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    ~Shared() {
        if (fd < 0) return;
        // The name of a copy that has let go would mislead the next one locked out.
        if (kind == Kind::Write && owner == ::getpid() && ::ftruncate(fd, 0) != 0) {
        }
        ::close(fd);  // lets go of the lock
    }
};

namespace {

std::mutex gHeldMutex;
std::vector<std::weak_ptr<SaveLock::Shared>> gHeld;

// The lock this process already holds on the same file, strong enough for `kind`.
std::shared_ptr<SaveLock::Shared> heldHere(const struct stat& st, SaveLock::Kind kind) {
    for (auto& weak : gHeld)
        if (auto held = weak.lock())
            if (held->dev == st.st_dev && held->ino == st.st_ino && held->owner == ::getpid() &&
                (held->kind == SaveLock::Kind::Write || kind == SaveLock::Kind::Read))
                return held;
    return nullptr;
}

long readHolder(int fd) {
    char text[32] = {};
    ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    long pid = std::strtol(text, nullptr, 10);
    // A name left by a copy that was killed is not the holder's.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM)) return 0;
    return pid;
}

void writeHolder(int fd) {
    const std::string text = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, text.data(), text.size(), 0) < 0) {
        // Only the name in the other copy's line is lost.
    }
}

int openLockFile(const std::string& path, SaveLock::Kind kind) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    // A reader in a folder it may not write still honours a lock file that is there.
    if (fd < 0 && kind == SaveLock::Kind::Read) fd = ::open(path.c_str(), O_RDONLY | flags);
    return fd;
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::take(const std::string& dataDir, Kind kind, int waitMs) {
    std::unique_ptr<SaveLock> lock(new SaveLock());
    const std::string path = dataDir + "/" + kSaveLockFileName;
    auto held = std::make_shared<Shared>();
    held->kind = kind;
    held->owner = ::getpid();
    held->fd = openLockFile(path, kind);
    if (held->fd < 0) {
        lock->reason_ = std::strerror(errno);
        return lock;
    }
    struct stat st {};
    if (::fstat(held->fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        lock->reason_ = "it is not a regular file";
        return lock;
    }
    held->dev = st.st_dev;
    held->ino = st.st_ino;
    std::lock_guard<std::mutex> guard(gHeldMutex);
    if (auto same = heldHere(st, kind)) {
        lock->held_ = std::move(same);
        lock->state_ = State::Held;
        return lock;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    const int op = (kind == Kind::Write ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(held->fd, op) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            lock->reason_ = std::strerror(errno);
            return lock;
        }
        if (std::chrono::steady_clock::now() >= until) {
            lock->state_ = State::HeldByAnother;
            lock->holder_ = readHolder(held->fd);
            return lock;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (kind == Kind::Write) writeHolder(held->fd);
    gHeld.push_back(held);
    lock->held_ = std::move(held);
    lock->state_ = State::Held;
    return lock;
}

SaveLock::~SaveLock() {
    std::lock_guard<std::mutex> guard(gHeldMutex);
    held_.reset();
    std::erase_if(gHeld, [](const std::weak_ptr<Shared>& w) { return w.expired(); });
}

std::string SaveLock::holderText() const {
    return holder_ ? "another copy of the game (process " + std::to_string(holder_) + ")" : "another copy of the game";
}

}  // namespace qr
