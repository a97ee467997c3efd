// The saved store under SIGKILL, many times over: a child process writes settings as fast as it
// can and tells the parent each write that returned; the parent kills it at a random moment,
// opens the store (which must open clean) and reads back every acknowledged value.
// Usage: store_kill_soak [KILLS]   (default 1000)
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/open_key_store.h"

namespace {

// Write n goes to slot n % kSlots, so that the file stays the size of a real player's settings
// while every slot is written over and over.
constexpr uint32_t kSlots = 600;

std::string slotKey(uint32_t n) { return "slot" + std::to_string(n % kSlots); }
std::string textOf(uint32_t n) { return "lap '" + std::to_string(n) + "' " + std::string(n % 500, 'x'); }

void writeNumber(qr::KeyStore& s, uint32_t n) {
    switch (n % 3) {
    case 0: s.setInt(qr::SavedKey{slotKey(n)}, static_cast<int32_t>(n)); break;
    case 1: s.setFloat(qr::SavedKey{slotKey(n)}, static_cast<float>(n) + 0.25f); break;
    default: s.setString(qr::SavedKey{slotKey(n)}, textOf(n)); break;
    }
    s.setInt(qr::SavedKey{"last"}, static_cast<int32_t>(n));
}

// Whether slot `n % kSlots` holds write n exactly.
bool holds(const qr::KeyStore& s, uint32_t n) {
    switch (n % 3) {
    case 0: return s.getInt(qr::SavedKey{slotKey(n)}, -1) == static_cast<int32_t>(n);
    case 1: return s.getFloat(qr::SavedKey{slotKey(n)}, -1) == static_cast<float>(n) + 0.25f;
    default: return s.getString(qr::SavedKey{slotKey(n)}) == textOf(n);
    }
}

[[noreturn]] void writeUntilKilled(const std::string& dir, uint32_t first, int ack) {
    qr::OpenedStore o = qr::openKeyStore(dir);
    if (!o.disk) _exit(3);
    for (uint32_t n = first;; ++n) {
        writeNumber(*o.store, n);
        if (write(ack, &n, sizeof n) != sizeof n) _exit(4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (kills < 1) {
        std::fprintf(stderr, "usage: store_kill_soak [KILLS]\n");
        return 2;
    }
    std::string tmpl = std::filesystem::temp_directory_path().string() + "/quadrace-kill-soak-XXXXXX";
    if (!mkdtemp(tmpl.data())) return 1;
    const std::string dir = tmpl;
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayUs(1000, 30000);

    uint32_t next = 0;               // the first write no writer has been told to make yet
    uint64_t acknowledged = 0;       // writes acknowledged in all
    uint64_t lost = 0, unclean = 0;  // acknowledged values not read back; opens with an error
    int killedMidRun = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int kill = 0; kill < kills; ++kill) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(fds[0]);
            writeUntilKilled(dir, next, fds[1]);
        }
        close(fds[1]);
        fcntl(fds[0], F_SETFL, O_NONBLOCK);
        uint32_t lastAck = 0;
        bool any = false;
        auto drain = [&] {
            uint32_t n;
            while (read(fds[0], &n, sizeof n) == sizeof n) lastAck = n, any = true, ++acknowledged;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(delayUs(rng));
        while (std::chrono::steady_clock::now() < until) {
            drain();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        drain();
        close(fds[0]);
        if (WIFSIGNALED(status)) ++killedMidRun;

        qr::OpenedStore o = qr::openKeyStore(dir);
        if (!o.disk || !o.errors.empty()) {
            ++unclean;
            std::fprintf(stderr, "kill %d: the store did not open clean: %s\n", kill,
                         o.errors.empty() ? "held in memory" : o.errors.front().c_str());
        }
        if (any) next = lastAck + 1;
        // Every slot holds its last acknowledged write, or the one write after it that may have
        // landed unacknowledged (rewritten by the next writer, which starts from `next`).
        for (uint32_t n = next > kSlots ? next - kSlots : 0; n < next; ++n)
            if (!holds(*o.store, n) && !holds(*o.store, n + kSlots)) ++lost;
        const int32_t last = o.store->getInt(qr::SavedKey{"last"}, -1);
        if (any && last != static_cast<int32_t>(lastAck) && last != static_cast<int32_t>(lastAck + 1)) ++lost;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::printf(
        "store kill soak: %d kills (%d during a write loop), %llu writes acknowledged, %llu values lost, "
        "%llu unclean opens, %.0f s\n",
        kills, killedMidRun, static_cast<unsigned long long>(acknowledged), static_cast<unsigned long long>(lost),
        static_cast<unsigned long long>(unclean), seconds);
    return lost == 0 && unclean == 0 && killedMidRun == kills ? 0 : 1;
}
