/*
 * Hands each address unchanged to openInShell() and reports no result.
 */
#include "app/win32/shell_link_opener.h"

#include "platform/win32/shell_open.h"

namespace brisquel::win32 {

void ShellLinkOpener::open(const std::string& address) {
    platform::win32::openInShell(address);
}

}  // namespace brisquel::win32
