// Only web addresses reach the browser; anything else is refused before a process is started.
#include <gtest/gtest.h>

#include "app/open_url.h"
#include "platform/core/log.h"

namespace qr {
namespace {

TEST(OpenInBrowser, RefusesWhatIsNotAWebAddress) {
    const char* refused[] = {"file:///etc/passwd", "-e /bin/sh", "javascript:alert(1)", "https://a b", "mailto:x@y"};
    for (const char* url : refused) {
        Log log;
        log.setEchoErrors(false);
        EXPECT_FALSE(openInBrowser(url, log)) << url;
        ASSERT_EQ(log.errorLines().size(), 1u) << url;
        EXPECT_EQ(log.errorLines()[0],
                  std::string("Refused to open '") + url + "': only http and https addresses are opened.");
    }
}

}  // namespace
}  // namespace qr
