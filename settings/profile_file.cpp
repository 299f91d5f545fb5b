#include "settings/profile_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/files.h"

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

Lines splitLines(const std::string& content) {
    Lines lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string line = content.substr(start, end - start);
        if (lines.text.empty()) lines.windowsEnds = !line.empty() && line.back() == '\r';
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.text.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A reader sees an absent or unreadable file as an empty one.
Lines readLines(const std::string& path) {
    const std::optional<std::string> content = platform::readFile(path);
    return content ? splitLines(*content) : Lines{};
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

// The file a symbolic link finally names (relative links count from the link's folder); the path
// itself when it is no link.
std::filesystem::path linkTarget(std::filesystem::path path) {
    namespace fs = std::filesystem;
    constexpr int kMaxLinks = 40;
    for (int i = 0; i < kMaxLinks; ++i) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
        const fs::path next = fs::read_symlink(path, ec);
        if (ec) return path;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

// Sets one key in the file's lines.
void setEntry(std::vector<std::string>& text, const ProfileEntry& e) {
    const std::string entry = e.key + "=" + e.value;
    std::size_t header = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto name = sectionOf(text[i]);
        if (name && sameName(*name, e.section)) {
            header = i;
            break;
        }
    }
    if (header == text.size()) {
        text.push_back("[" + e.section + "]");
        text.push_back(entry);
        return;
    }
    // New keys go after the section's last non-blank line.
    std::size_t insertAt = header + 1;
    std::size_t i = header + 1;
    std::optional<std::string> existing;
    for (; i < text.size() && !sectionOf(text[i]); ++i) {
        existing = keyOf(text[i]);
        if (existing && sameName(*existing, e.key)) break;
        if (!trim(text[i]).empty()) insertAt = i + 1;
    }
    if (i < text.size() && !sectionOf(text[i])) {
        // The key keeps the spelling it has in the file.
        text[i] = *existing + "=" + e.value;
    } else {
        text.insert(text.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
    }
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
    return writeProfileStrings(path, {{section, key, value}});
}

bool writeProfileStrings(const std::string& path, const std::vector<ProfileEntry>& entries) {
    for (const ProfileEntry& e : entries) {
        if (hasLineBreak(e.section) || hasLineBreak(e.key) || hasLineBreak(e.value)) return false;
        if (!storableNames(e.section, e.key)) return false;
    }
    const std::filesystem::path target = linkTarget(platform::pathFromUtf8(path));
    std::error_code ec;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);

    // A file that cannot be read whole is not replaced: that would lose every other key.
    return platform::rewriteFile(
        platform::utf8FromPath(target), [&entries](const std::string& current) {
            Lines lines = splitLines(current);
            for (const ProfileEntry& e : entries) setEntry(lines.text, e);
            // A file with Windows line ends keeps them, and on Windows every file gets them.
            const std::string nativeEnd = platform::nativeLineEnd();
            const char* end = lines.windowsEnds || nativeEnd == "\r\n" ? "\r\n" : "\n";
            std::string updated;
            for (const std::string& line : lines.text) updated += line + end;
            return std::optional<std::string>(updated);
        });
}

}  // namespace brisquel
