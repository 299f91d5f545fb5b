// The settings file reader and writer: a random file, then writes of random keys and values.
// Every accepted write must read back as written (blanks and one pair of quotes dropped), and
// every key the writes did not touch must read as it did before.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/profile_file.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string trimmed(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && blank(s[begin])) ++begin;
    while (end > begin && blank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// What a read gives back for a written value.
std::string readBack(const std::string& value) {
    std::string v = trimmed(value);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (v.size() > 32766) v.resize(32766);
    return v;
}

// Names match without regard to ASCII case and around their blanks.
std::string nameKey(const std::string& name) {
    std::string k = trimmed(name);
    for (char& c : k) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return k;
}

// A folder of its own for the settings file, removed when the run ends.
class ScratchFolder {
  public:
    ScratchFolder() {
        // Memory-backed when the system has it: every write is synced to disk.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "brisquel-fuzz-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string file() const { return folder_ + "/Zentorra.ini"; }

  private:
    std::string folder_;
};

// Short names drawn mostly from a small alphabet, so writes meet the file's own keys.
std::string name(FuzzedDataProvider& in) {
    static const std::vector<std::string> known = {
        "GENERAL", "SPEED", "PlaySpeed:", "AlwaysHint:", "NEWS", "TickerUrl:", "a", "A"};
    if (in.ConsumeBool()) return known[in.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    return in.ConsumeRandomLengthString(12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    static const ScratchFolder scratch;
    const std::string path = scratch.file();
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            << in.ConsumeRandomLengthString(4096);
    }

    struct Write {
        std::string section, key, value;
    };
    std::vector<Write> writes;
    const int count = in.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < count; ++i) {
        Write w;
        w.section = name(in);
        w.key = name(in);
        w.value = in.ConsumeRandomLengthString(64);
        writes.push_back(std::move(w));
    }
    std::vector<std::pair<std::string, std::string>> probes;
    for (int i = 0; i < 3; ++i) probes.emplace_back(name(in), name(in));
    std::vector<std::optional<std::string>> before;
    for (const auto& [section, key] : probes)
        before.push_back(brisquel::readProfileString(path, section, key));

    std::map<std::pair<std::string, std::string>, std::string> written;
    for (const Write& w : writes) {
        if (!brisquel::writeProfileString(path, w.section, w.key, w.value)) continue;
        written[{nameKey(w.section), nameKey(w.key)}] = readBack(w.value);
        if (brisquel::readProfileString(path, w.section, w.key) != readBack(w.value)) {
            std::ifstream file(path, std::ios::binary);
            const std::string content((std::istreambuf_iterator<char>(file)),
                                      std::istreambuf_iterator<char>());
            std::fprintf(stderr, "section [%s] key [%s] value [%s] in file:\n%s\n",
                         w.section.c_str(), w.key.c_str(), w.value.c_str(), content.c_str());
        }
        FUZZ_CHECK(brisquel::readProfileString(path, w.section, w.key) == readBack(w.value));
    }
    for (const Write& w : writes) {
        const auto it = written.find({nameKey(w.section), nameKey(w.key)});
        if (it == written.end()) continue;
        FUZZ_CHECK(brisquel::readProfileString(path, w.section, w.key) == it->second);
    }
    for (std::size_t i = 0; i < probes.size(); ++i) {
        if (written.count({nameKey(probes[i].first), nameKey(probes[i].second)})) continue;
        FUZZ_CHECK(brisquel::readProfileString(path, probes[i].first, probes[i].second) ==
                   before[i]);
    }
    return 0;
}
