#include "app/open_url.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>
#endif

#include "platform/config/game_config.h"
#include "platform/core/log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;
#endif

namespace qr {

bool openInBrowser(const std::string& url, Log& log) {
    if (!isWebAddress(url)) {
        log.error("Refused to open '" + url + "': only http and https addresses are opened.");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a new tab of the page's own browser, with no hold on the page (so no window comes back to check).
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
    return true;
#else
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log.error("Could not start xdg-open for " + url + ": " + std::strerror(rc) + "; nothing was opened.");
        return false;
    }
    // Reap it when it ends so that no zombie is left behind; the game does not wait.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
#endif
}

}  // namespace qr
