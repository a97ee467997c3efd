/*
 * Replaces files through a temporary file and a rename, and checks that output to devices, pipes
 * and standard output went through. Both file functions resolve links first, then branch on
 * whether the target exists as something other than a regular file. Failures come back as false
 * with a text in `error`; a later failure in the same call does not overwrite the first cause.
 */
#include "platform/core/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace qr {

namespace {

namespace fs = std::filesystem;

// The file a link leads to is the one replaced, so the link stays.
std::string resolved(const std::string& path) {
    // weakly_canonical() accepts a path whose last parts do not exist yet, so a new file resolves
    // too.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

bool isSpecial(const std::string& path) {
    // A missing target fails stat() and so takes the ordinary path through a temporary file.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string temporaryBeside(const std::string& path) {
    // The same directory keeps the rename within one file system: "out/report.txt" gives
    // "out/.report.txt.XXXXXX".
    const fs::path p(path);
    return (p.parent_path() / ("." + p.filename().string() + ".XXXXXX")).string();
}

bool writeAll(int fd, std::string_view bytes, std::string& error, const std::function<bool()>& stopped) {
    // Chunks of at most 1 MiB bound how much is written between two looks at `stopped`.
    constexpr size_t kChunk = 1 << 20;
    for (size_t at = 0; at < bytes.size();) {
        if (stopped && stopped()) {
            error = "stopped";
            return false;
        }
        ssize_t n = ::write(fd, bytes.data() + at, std::min(kChunk, bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(n < 0 ? errno : ENOSPC);
            return false;
        }
        at += static_cast<size_t>(n);
    }
    return true;
}

bool writeDirectly(const std::string& path, std::string_view bytes, std::string& error,
                   const std::function<bool()>& stopped) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = writeAll(fd, bytes, error, stopped);
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}

// What a plain create would give: readable by all that the umask allows, like any new file.
void plainMode(int fd) {
    // The umask can be read only by setting it, so it is put back at once. With a umask of 022 the
    // file gets 0644 instead of the 0600 that mkostemp() gives.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

bool writeWholeFile(const std::string& target, std::string_view bytes, std::string& error,
                    const std::function<bool()>& stopped) {
    const std::string path = resolved(target);
    if (isSpecial(path)) return writeDirectly(path, bytes, error, stopped);
    std::string temp = temporaryBeside(path);
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    plainMode(fd);
    bool ok = writeAll(fd, bytes, error, stopped);
    // The bytes must be on the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    // The last chance to stop: after the rename the old contents are gone.
    if (ok && stopped && stopped()) {
        error = "stopped";
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ok = false;
    }
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool canWriteWholeFile(const std::string& target, std::string& error) {
    const std::string path = resolved(target);
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (isSpecial(path)) {
        // Without O_NONBLOCK, opening a FIFO that has no reader would wait for one; with it the
        // open fails at once.
        int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) error = std::strerror(errno);
        else
            ::close(fd);
        return fd >= 0;
    }
    std::string temp = temporaryBeside(path);
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(temp.c_str());
    return true;
}

bool writeStandardOutput(std::string_view text, std::string& error) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
        error = std::strerror(errno);
        std::clearerr(stdout);
        return false;
    }
    return standardOutputWritten(error);
}

bool standardOutputWritten(std::string& error) {
    // The stream's error flag may stem from an earlier write while this flush succeeds; a zero
    // errno then selects the general text instead of an unrelated reason.
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    error = errno ? std::strerror(errno) : "a write failed";
    std::clearerr(stdout);
    return false;
}

void holdClosedStandardStreams() {
    // Going upward matters: open() returns the lowest free number, which is then `fd` itself,
    // since the lower ones are already held.
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            int held = ::open("/dev/null", O_RDONLY);
            if (held >= 0 && held != fd) {
                ::dup2(held, fd);
                ::close(held);
            }
        }
}

}  // namespace qr
