#include "platform/files.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>

#include "platform/win32/wide.h"

namespace brisquel::platform {

namespace {

// Owns a kernel handle.
class Handle {
  public:
    explicit Handle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~Handle() {
        if (handle_) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    void close() {
        if (handle_) CloseHandle(handle_);
        handle_ = nullptr;
    }

  private:
    HANDLE handle_;
};

std::optional<std::string> readAll(HANDLE file) {
    std::string content;
    char buffer[16384];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &n, nullptr)) return std::nullopt;
        if (n == 0) return content;
        content.append(buffer, n);
    }
}

bool writeAll(HANDLE file, const std::string& content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const DWORD chunk =
            static_cast<DWORD>(std::min<std::size_t>(content.size() - written, 1u << 30));
        DWORD n = 0;
        if (!WriteFile(file, content.data() + written, chunk, &n, nullptr) || n == 0) return false;
        written += n;
    }
    return true;
}

// The name of the mutex that writers of one file share: the file's full path, in capitals as
// Windows compares names, hashed (FNV-1a) to fit an object name.
std::wstring writerMutexName(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(size > 0 ? size : 1, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    full.resize(length > 0 && length < size ? length : 0);
    if (full.empty()) full = path;
    for (wchar_t& c : full) {
        if (c == L'/') c = L'\\';
    }
    CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
    std::uint64_t hash = 14695981039346656037ull;
    for (const wchar_t c : full) {
        hash = (hash ^ static_cast<std::uint16_t>(c)) * 1099511628211ull;
    }
    wchar_t name[64];
    std::swprintf(name, 64, L"Local\\brisquel-file-writer-%016llx",
                  static_cast<unsigned long long>(hash));
    return name;
}

// Holds the right to rewrite one file among all processes. The file itself cannot carry the
// lock: it is closed before the new content takes its place.
class WriterLock {
  public:
    explicit WriterLock(const std::wstring& path)
        : mutex_(CreateMutexW(nullptr, FALSE, writerMutexName(path).c_str())) {
        if (!mutex_) return;
        const DWORD waited = WaitForSingleObject(mutex_.get(), INFINITE);
        // A writer that ended while holding it left nothing half done: the file is replaced in
        // one step.
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~WriterLock() {
        if (held_) ReleaseMutex(mutex_.get());
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    bool held() const { return held_; }

  private:
    Handle mutex_;
    bool held_ = false;
};

// Writes `content` to a new file beside `path` and moves it over `path`.
bool replaceFile(const std::wstring& path, const std::string& content) {
    static std::atomic<unsigned> temps{0};
    const std::wstring temp = path + L"." + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(temps++) + L".tmp";
    Handle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    bool ok = writeAll(file.get(), content) && FlushFileBuffers(file.get());
    file.close();
    ok = ok && MoveFileExW(temp.c_str(), path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temp.c_str());
    return ok;
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    const Handle file(CreateFileW(win32::widen(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    return readAll(file.get());
}

bool rewriteFile(const std::string& path, const FileUpdate& update) {
    const std::wstring wide = win32::widen(path);
    if (wide.empty()) return false;
    const WriterLock lock(wide);
    if (!lock.held()) return false;
    std::optional<std::string> current;
    {
        // Opened for the read alone, and closed again before the replace.
        const Handle file(CreateFileW(wide.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        current = readAll(file.get());
    }
    const std::optional<std::string> updated = current ? update(*current) : std::nullopt;
    return updated && replaceFile(wide, *updated);
}

const char* nativeLineEnd() {
    return "\r\n";
}

}  // namespace brisquel::platform
