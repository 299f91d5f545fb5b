#pragma once

#include <string>

namespace brisquel::platform::win32 {

// Opens a web address or a file the way the shell does ("open"): in the user's browser, or in
// the program that the file's type belongs to. False when the shell cannot.
bool openInShell(const std::string& utf8);

}  // namespace brisquel::platform::win32
