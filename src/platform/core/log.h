#pragma once
// Debug and error logs. Lines are kept so that tests and scripts can check them, and echoed to
// stderr when asked.
#include <string>
#include <string_view>
#include <vector>

namespace qr {

class Log {
public:
    void debug(std::string_view line);
    void error(std::string_view line);
    const std::vector<std::string>& debugLines() const { return debug_; }
    const std::vector<std::string>& errorLines() const { return errors_; }
    bool hasDebug(std::string_view line) const;
    bool hasError(std::string_view line) const;
    void clear();
    void setEchoDebug(bool on) { echoDebug_ = on; }
    void setEchoErrors(bool on) { echoErrors_ = on; }
    // Old lines are dropped beyond this many, so a long session cannot grow without bound.
    static constexpr size_t kMaxLines = 10000;

private:
    std::vector<std::string> debug_, errors_;
    bool echoDebug_ = false;
    bool echoErrors_ = true;
};

}  // namespace qr
