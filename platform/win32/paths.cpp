#include "platform/paths.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/win32/wide.h"

namespace brisquel::platform {

namespace {

std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace

std::string executableFolder() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, name.data(), name.size());
        if (length == 0) return "./";
        if (length < name.size()) {
            std::string path = withSlashes(win32::narrow(name.data(), length));
            path.erase(path.find_last_of('/') + 1);
            return path.empty() ? "./" : path;
        }
        name.resize(name.size() * 2);
    }
}

std::optional<std::string> userSettingsFolder() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size <= 1) return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", value.data(), size);
    if (length == 0 || length >= size) return std::nullopt;
    std::string folder = withSlashes(win32::narrow(value.data(), length));
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (folder.empty()) return std::nullopt;
    return folder + "/Brisquel";
}

bool canCreateFilesIn(const std::string& folder) {
    // Access lists decide, and only trying tells what they allow. The probe is made new, so no
    // file of the user's is touched, and goes away when closed.
    static std::atomic<unsigned> probes{0};
    const std::string probe = (folder.empty() ? std::string("/") : folder + "/") +
                              "brisquel-write-check-" + std::to_string(GetCurrentProcessId()) +
                              "-" + std::to_string(probes++);
    const HANDLE file =
        CreateFileW(win32::widen(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

}  // namespace brisquel::platform
