#pragma once
// One copy of the game at a time writes a data folder's save: an advisory lock on a small file
// beside it, which the system drops when the process ends, however it ends. The writer's process
// id is kept in the file so that another copy can name it. A race that only reads takes the lock
// shared for the moment of its read. Within one process the lock is held once and shared by every
// store opened on the folder.
#include <memory>
#include <string>

namespace qr {

class SaveLock {
public:
    enum class Kind { Write, Read };
    enum class State {
        Held,           // this process holds it
        HeldByAnother,  // another process writes the save
        Unavailable     // the lock file cannot be used (a read-only folder, a link in its place)
    };

    // Waits up to `waitMs` for another holder to let go.
    static std::unique_ptr<SaveLock> take(const std::string& dataDir, Kind kind, int waitMs);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    State state() const { return state_; }
    // The writer's process id when another process holds the lock and it is known, else 0.
    long holder() const { return holder_; }
    // "another copy of the game (process 123)", for the lines that say why nothing is saved.
    std::string holderText() const;
    const std::string& reason() const { return reason_; }

    struct Shared;

private:
    SaveLock() = default;
    State state_ = State::Unavailable;
    long holder_ = 0;
    std::string reason_;
    std::shared_ptr<Shared> held_;
};

// The lock file's name inside the data folder.
inline constexpr const char* kSaveLockFileName = "prefs.db.lock";

}  // namespace qr
