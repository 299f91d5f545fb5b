#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace brisquel::platform {

namespace {

// Reads the whole file from `fd`; nothing when a read fails.
std::optional<std::string> readAll(int fd) {
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) return content;
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(n));
    }
}

// The file opened and locked against other writers, created empty when absent; -1 when it
// cannot be opened. The lock is taken on the file that is at `path` once it is held: a writer
// that waited while another replaced the file opens the new one.
int openLocked(const std::string& path) {
    for (;;) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return -1;
        int locked = 0;
        do {
            locked = flock(fd, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        struct stat held {};
        struct stat current {};
        if (locked == 0 && fstat(fd, &held) == 0 && ::stat(path.c_str(), &current) == 0 &&
            held.st_dev == current.st_dev && held.st_ino == current.st_ino) {
            return fd;
        }
        ::close(fd);
        if (locked != 0) return -1;
    }
}

bool syncFolder(const std::filesystem::path& file) {
    const std::string folder = file.has_parent_path() ? file.parent_path().string() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

// Writes `content` beside `path` with the file's permissions, then renames it over `path` and
// syncs the folder.
bool replaceFile(const std::string& path, const std::string& content) {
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
    if (!ok) {
        ::unlink(pattern.c_str());
        return false;
    }
    return syncFolder(path);
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content = readAll(fd);
    ::close(fd);
    return content;
}

bool rewriteFile(const std::string& path, const FileUpdate& update) {
    const int fd = openLocked(path);
    if (fd < 0) return false;
    const std::optional<std::string> current = readAll(fd);
    const std::optional<std::string> updated = current ? update(*current) : std::nullopt;
    const bool ok = updated && replaceFile(path, *updated);
    ::close(fd);
    return ok;
}

const char* nativeLineEnd() {
    return "\n";
}

}  // namespace brisquel::platform
