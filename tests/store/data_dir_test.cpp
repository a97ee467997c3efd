/*
 * Checks which folder is chosen for saved data by setting the two environment variables anew for
 * each row and comparing the resolved path, with the old values put back after each row.
 */
#include "platform/store/data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace qr {
namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // Copied at once, because the setenv or unsetenv below may invalidate the pointer.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    // Empty means that the variable was unset, which differs from set to an empty text.
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* what;
    std::optional<std::string> option;
    // Null removes the variable for the row.
    const char* xdg;
    const char* home;
    std::string expected;
};

TEST(DataDir, ChosenFromOptionThenEnvironment) {
    const DataDirCase cases[] = {
        {"option wins", "saves/here", "/xdg", "/home/ann", "saves/here"},
        {"XDG data home", std::nullopt, "/xdg", "/home/ann", "/xdg/quadrace"},
        {"home when XDG is unset", std::nullopt, nullptr, "/home/ann", "/home/ann/.local/share/quadrace"},
        {"home when XDG is empty", std::nullopt, "", "/home/ann", "/home/ann/.local/share/quadrace"},
        {"a relative XDG path is ignored", std::nullopt, "rel/xdg", "/home/ann", "/home/ann/.local/share/quadrace"},
        {"an empty option counts as none", std::string(), "/xdg", "/home/ann", "/xdg/quadrace"},
        {"nothing to go on", std::nullopt, nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both go out of scope at the end of each pass, so no row sees another's values.
        EnvVar xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(resolveDataDir(c.option), c.expected);
    }
}

}  // namespace
}  // namespace qr
