#pragma once
// Files the game writes for the player (reports, pictures) appear whole or not at all: the bytes
// go to a temporary file beside the target, which is renamed into place once all of them are on
// the disk. A target that is a device or a pipe (/dev/stdout, /dev/full) is written directly,
// every write checked.
#include <functional>
#include <string>
#include <string_view>

namespace qr {

// False with the reason on any error, or when `stopped` says so before the file is in place;
// nothing is left behind then.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error,
                    const std::function<bool()>& stopped = {});

// Whether writeWholeFile could write `path`, tried without changing anything there.
bool canWriteWholeFile(const std::string& path, std::string& error);

// Writes `text` to standard output and flushes it, every write checked: false with the reason
// (a full disk, a closed output).
bool writeStandardOutput(std::string_view text, std::string& error);

// Whether everything written to standard output so far reached it; flushes it.
bool standardOutputWritten(std::string& error);

// At start: a standard stream that was closed is held on /dev/null opened for reading only, so
// that no file the game opens takes its number (a report would go into the save) while writes to
// it still fail as to a closed stream.
void holdClosedStandardStreams();

}  // namespace qr
