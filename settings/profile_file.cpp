#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace brisquel {

namespace {

// The longest value a read returns, as the platform's 32 767-character buffer allows.
constexpr std::size_t kMaxValueLength = 32766;

std::string trim(const std::string& s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && blank(s[begin])) ++begin;
    while (end > begin && blank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Names match without regard to case and to blanks around them, in the file and when asked for.
bool sameName(const std::string& fileName, const std::string& asked) {
    const std::string a = trim(fileName);
    const std::string b = trim(asked);
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

struct Lines {
    std::vector<std::string> text;  // without line ends
    bool windowsEnds = false;
};

Lines readLines(const std::string& path) {
    Lines lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first) lines.windowsEnds = !line.empty() && line.back() == '\r';
        first = false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.text.push_back(line);
    }
    return lines;
}

// The section name of a "[name]" line, or nothing for other lines.
std::optional<std::string> sectionOf(const std::string& line) {
    const std::string t = trim(line);
    if (t.empty() || t.front() != '[') return std::nullopt;
    const std::size_t close = t.find(']');
    return trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// The key of a "key=value" line (with its value), or nothing for other lines.
std::optional<std::string> keyOf(const std::string& line, std::string* value = nullptr) {
    const std::string t = trim(line);
    if (t.empty() || t.front() == ';') return std::nullopt;
    const std::size_t eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    if (value) *value = trim(t.substr(eq + 1));
    return trim(t.substr(0, eq));
}

std::string unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    return v;
}

bool hasLineBreak(const std::string& s) {
    return s.find_first_of("\r\n") != std::string::npos;
}

// Names that a file line could not hold: a section name with ']' would end early; a key name
// with '=' would split, and one starting with '[' or ';' would read as a section or a comment.
bool storableNames(const std::string& section, const std::string& key) {
    const std::string k = trim(key);
    return section.find(']') == std::string::npos && k.find('=') == std::string::npos &&
           (k.empty() || (k.front() != '[' && k.front() != ';'));
}

bool replaceFile(const std::string& path, const std::string& content) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    std::string pattern = path + ".XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return false;
    struct stat old {};
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    bool ok = fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n <= 0) {
            ok = false;
        } else {
            written += static_cast<std::size_t>(n);
        }
    }
    ok = ok && fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(pattern.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(pattern.c_str());
    return ok;
}

}  // namespace

std::optional<std::string> readProfileString(const std::string& path, const std::string& section,
                                             const std::string& key) {
    bool inSection = false;
    for (const std::string& line : readLines(path).text) {
        if (const auto name = sectionOf(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (!inSection) continue;
        std::string value;
        const auto name = keyOf(line, &value);
        if (name && sameName(*name, key)) {
            value = unquote(value);
            if (value.size() > kMaxValueLength) value.resize(kMaxValueLength);
            return value;
        }
    }
    return std::nullopt;
}

int parseProfileInt(const std::string& value) {
    const std::string t = trim(value);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    std::int64_t n = 0;
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
    for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) {
        n = std::min(n * 10 + (t[i] - '0'), kLimit);
    }
    if (negative) n = -n;
    return static_cast<int>(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (!storableNames(section, key)) return false;
    Lines lines = readLines(path);
    auto& text = lines.text;
    const std::string entry = key + "=" + value;

    std::size_t header = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto name = sectionOf(text[i]);
        if (name && sameName(*name, section)) {
            header = i;
            break;
        }
    }
    if (header == text.size()) {
        text.push_back("[" + section + "]");
        text.push_back(entry);
    } else {
        // New keys go after the section's last non-blank line.
        std::size_t insertAt = header + 1;
        std::size_t i = header + 1;
        std::optional<std::string> existing;
        for (; i < text.size() && !sectionOf(text[i]); ++i) {
            existing = keyOf(text[i]);
            if (existing && sameName(*existing, key)) break;
            if (!trim(text[i]).empty()) insertAt = i + 1;
        }
        if (i < text.size() && !sectionOf(text[i])) {
            // The key keeps the spelling it has in the file.
            text[i] = *existing + "=" + value;
        } else {
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        }
    }

    const char* end = lines.windowsEnds ? "\r\n" : "\n";
    std::string content;
    for (const std::string& line : text) content += line + end;
    return replaceFile(path, content);
}

}  // namespace brisquel
