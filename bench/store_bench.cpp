// Sets and gets per second on the saved key store, every set written through to disk. Each set
// changes the stored value (SQLite skips rewriting an unchanged row), and the figures are in real
// time, since the log's checkpoints wait for the disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/open_key_store.h"

namespace {

struct Scratch {
    std::string dir;
    qr::OpenedStore opened;
    std::vector<std::string> keys;
    Scratch() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "qr-store-bench-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
        opened = qr::openKeyStore(dir);
        for (int i = 0; i < 64; ++i) keys.push_back("key" + std::to_string(i));
    }
    ~Scratch() {
        opened.store.reset();
        std::filesystem::remove_all(dir);
    }
};

void SqliteSetInt(benchmark::State& state) {
    Scratch s;
    int32_t n = 0;
    for (auto _ : state) {
        s.opened.store->setInt(qr::SavedKey{s.keys[static_cast<size_t>(n) % s.keys.size()]}, n);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteSetInt)->UseRealTime();

void SqliteSetString(benchmark::State& state) {
    Scratch s;
    std::string text(static_cast<size_t>(state.range(0)), 'q');
    size_t n = 0;
    for (auto _ : state) {
        std::string count = std::to_string(n);
        text.replace(0, count.size(), count);
        s.opened.store->setString(qr::SavedKey{s.keys[n++ % s.keys.size()]}, text);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteSetString)->Arg(16)->Arg(4096)->UseRealTime();

void SqliteGetInt(benchmark::State& state) {
    Scratch s;
    for (size_t i = 0; i < s.keys.size(); ++i) s.opened.store->setInt(qr::SavedKey{s.keys[i]}, static_cast<int32_t>(i));
    size_t n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(s.opened.store->getInt(qr::SavedKey{s.keys[n++ % s.keys.size()]}));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteGetInt);

void SqliteOpen(benchmark::State& state) {
    Scratch s;
    for (size_t i = 0; i < s.keys.size(); ++i) s.opened.store->setInt(qr::SavedKey{s.keys[i]}, static_cast<int32_t>(i));
    s.opened.store.reset();
    for (auto _ : state) benchmark::DoNotOptimize(qr::openKeyStore(s.dir));
}
BENCHMARK(SqliteOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
