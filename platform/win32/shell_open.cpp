#include "platform/win32/shell_open.h"

#include <windows.h>

#include <shellapi.h>

#include "platform/win32/wide.h"

namespace brisquel::platform::win32 {

bool openInShell(const std::string& utf8) {
    const std::wstring target = widen(utf8);
    if (target.empty()) return false;
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Values above 32 mean success.
    return result > 32;
}

}  // namespace brisquel::platform::win32
