// A game killed at any moment keeps every setting whose write had returned.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/open_key_store.h"
#include "store_test_support.h"

namespace qr {
namespace {

// Sequence number n writes key "k<n>" with a value of kind n % 3, and "last" = n.
void writeNumber(KeyStore& s, uint32_t n) {
    const std::string name = "k" + std::to_string(n);
    const SavedKey key{name};
    switch (n % 3) {
    case 0: s.setInt(key, static_cast<int32_t>(n)); break;
    case 1: s.setFloat(key, static_cast<float>(n) + 0.25f); break;
    default: s.setString(key, "lap '" + std::to_string(n) + "' " + std::string(n % 700, 'x')); break;
    }
    s.setInt(SavedKey{"last"}, static_cast<int32_t>(n));
}

std::string checkNumber(const KeyStore& s, uint32_t n) {
    const std::string name = "k" + std::to_string(n);
    const SavedKey key{name};
    bool ok = n % 3 == 0   ? s.getInt(key, -1) == static_cast<int32_t>(n)
              : n % 3 == 1 ? s.getFloat(key, -1) == static_cast<float>(n) + 0.25f
                           : s.getString(key) == "lap '" + std::to_string(n) + "' " + std::string(n % 700, 'x');
    return ok ? "" : "write " + std::to_string(n) + " was acknowledged but is lost";
}

// Writes from `first` on and acknowledges each one through `ack` once set() has returned.
[[noreturn]] void writeUntilKilled(const std::string& dir, uint32_t first, int ack) {
    OpenedStore o = openKeyStore(dir);
    if (!o.disk) _exit(3);
    for (uint32_t n = first; n < first + 200000; ++n) {
        writeNumber(*o.store, n);
        if (write(ack, &n, sizeof n) != sizeof n) _exit(4);
    }
    _exit(0);
}

TEST(SqliteStoreCrash, EveryAcknowledgedWriteSurvivesSigkill) {
    test::ScratchDir dir;
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(2000, 40000);
    uint32_t next = 0;  // the first sequence number not yet acknowledged
    uint32_t acknowledged = 0;
    for (int kill = 0; kill < 12; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            writeUntilKilled(dir.str(), next, fds[1]);
        }
        close(fds[1]);
        // Read acknowledgements while waiting, so the child never blocks on a full pipe.
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        std::vector<uint32_t> acks;
        auto drain = [&] {
            uint32_t n;
            while (read(fds[0], &n, sizeof n) == sizeof n) acks.push_back(n);
        };
        auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
        while (std::chrono::steady_clock::now() < until) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with status " << status;
        drain();
        close(fds[0]);

        OpenedStore o = openKeyStore(dir.str());
        ASSERT_NE(o.disk, nullptr);
        ASSERT_TRUE(o.errors.empty()) << o.errors.front();
        for (uint32_t n : acks) ASSERT_EQ(checkNumber(*o.store, n), "") << "after kill " << kill;
        for (uint32_t n = 0; n < next; ++n) ASSERT_EQ(checkNumber(*o.store, n), "") << "after kill " << kill;
        if (!acks.empty()) {
            // The write after the last acknowledged one may or may not have landed.
            int32_t last = o.store->getInt(SavedKey{"last"}, -1);
            EXPECT_TRUE(last == static_cast<int32_t>(acks.back()) || last == static_cast<int32_t>(acks.back() + 1))
                << "last = " << last << ", acknowledged up to " << acks.back();
            next = acks.back() + 1;
            acknowledged += static_cast<uint32_t>(acks.size());
        }
        // A write that landed but was not acknowledged is rewritten by the next writer.
    }
    EXPECT_GT(acknowledged, 100u) << "too few writes happened to show anything";
}

}  // namespace
}  // namespace qr
