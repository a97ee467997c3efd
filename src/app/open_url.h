#pragma once
// Opening a web address in the desktop's browser.
#include <string>

namespace qr {

class Log;

// Starts `xdg-open URL` as its own process with an argument vector (no shell) and does not wait
// for it. Anything but an http or https address is refused with an error line.
bool openInBrowser(const std::string& url, Log& log);

}  // namespace qr
