#pragma once
// The local analytics recorder: each event is appended as one JSON object per line to a file
// (flushed at once, so a quit right after an event keeps it) and kept in memory for scripts.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics.h"

namespace qr {

class Log;

struct RecordedEvent {
    std::chrono::system_clock::time_point at;
    std::string name;
    EventData data;
};

class EventLog final : public Analytics {
public:
    // `file`, when given, is appended to; problems with it go to `log`.
    explicit EventLog(Log& log, std::optional<std::filesystem::path> file = std::nullopt);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    void record(const std::string& name, const EventData& data) override;

    const std::vector<RecordedEvent>& events() const { return events_; }
    void clear() { events_.clear(); }
    static constexpr size_t kMaxKept = 10000;

    // The line written for an event: {"time":"<UTC, ISO 8601>","name":...,"data":{...}}.
    static std::string jsonLine(const RecordedEvent& e);

private:
    Log* log_;
    std::optional<std::filesystem::path> path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    std::vector<RecordedEvent> events_;
};

}  // namespace qr
