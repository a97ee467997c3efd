/*
 * Stamps each analytics event with the current time, appends it as one JSON line to a file if a
 * path was given, and then keeps it in memory. The file is opened at the first recorded event, not
 * at construction. A failure to open or write is logged once and sets failed_, after which this
 * object records in memory alone.
 */
#include "platform/analytics/event_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/printable.h"

namespace qr {

EventLog::EventLog(Log& log, std::optional<std::filesystem::path> file) : log_(&log), path_(std::move(file)) {}

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

namespace {
std::string utcText(std::chrono::system_clock::time_point at) {
    using namespace std::chrono;
    // Split by hand because time_t holds whole seconds: 1500 ms becomes second 1 and the suffix
    // .500.
    const auto ms = duration_cast<milliseconds>(at.time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return text;
}
}  // namespace

std::string EventLog::jsonLine(const RecordedEvent& e) {
    nlohmann::json data = nlohmann::json::object();
    // The visit hands over the value in its own type, so a bool is written as true and a number
    // without quotes.
    for (auto& [key, value] : e.data) std::visit([&, k = &key](auto&& v) { data[*k] = v; }, value);
    nlohmann::json line = {{"time", utcText(e.at)}, {"name", e.name}, {"data", std::move(data)}};
    // Player text may hold any bytes; replace what is not UTF-8 rather than fail the event.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {
// Only a regular file of the player's is appended to, readable by them alone like the saves beside
// it: a link is not followed, and a pipe or a device is not waited on.
std::FILE* openPlayersFile(const std::filesystem::path& path, std::string& why) {
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK makes a pipe without a reader fail
    // with ENXIO instead of hanging the game.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        why = errno == ELOOP ? "it is a link" : errno == ENXIO ? "it is not a regular file" : std::strerror(errno);
        return nullptr;
    }
    // Zeroed so that a failed fstat reads as "not a regular file" below.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        why = S_ISREG(st.st_mode) ? "it belongs to another user" : "it is not a regular file";
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    // From here the stream owns the descriptor, and fclose closes both.
    std::FILE* file = ::fdopen(fd, "a");
    if (!file) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return file;
}
}  // namespace

void EventLog::record(const std::string& name, const EventData& data) {
    RecordedEvent e{std::chrono::system_clock::now(), name, data};
    if (path_ && !file_ && !failed_) {
        std::error_code ec;
        // The error code is ignored because a folder that could not be made shows up as a failed
        // open.
        if (path_->has_parent_path()) std::filesystem::create_directories(path_->parent_path(), ec);
        std::string why;
        file_ = openPlayersFile(*path_, why);
        if (!file_) {
            failed_ = true;
            log_->error("Analytics log " + printable(path_->string()) + " cannot be opened (" + why +
                        "); events are kept in memory only.");
        }
    }
    if (file_) {
        std::string line = jsonLine(e) + "\n";
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0) {
            log_->error("Analytics log " + path_->string() + " could not be written (" + std::strerror(errno) +
                        "); events are kept in memory only.");
            std::fclose(file_);
            file_ = nullptr;
            failed_ = true;
        }
    }
    // Drops the oldest tenth at once: at 10000 events 1000 go, so the costly shift happens once
    // per 1000 events.
    if (events_.size() >= kMaxKept) events_.erase(events_.begin(), events_.begin() + kMaxKept / 10);
    events_.push_back(std::move(e));
}

}  // namespace qr
