#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brisquel {

// Private-profile (ini) files with the Windows rules: "[section]" lines open sections,
// "key=value" lines follow; section and key names match without regard to case and around
// their blanks; a value loses its blanks and one pair of enclosing quotes. Lines starting with
// ';' are comments. Windows line ends are read as well.

// The value of the first matching key, or nothing when the file, section or key is absent.
std::optional<std::string> readProfileString(const std::string& path, const std::string& section,
                                             const std::string& key);

// The leading sign and digits of a profile value, 0 when it has none.
int parseProfileInt(const std::string& value);

// Sets the key's value, adding the section and key where needed, and keeps every other line.
// The new file is written beside the old one and renamed over it, so readers see either the
// old file or the new one; the folder is synced after the rename. A file that is a symbolic
// link stays one: its target is replaced. Writers in other processes wait for each other, and
// each reads the file anew, so no key is lost between them. A file that exists but cannot be
// read is left as it is and the write fails. Names and values holding a line break are refused,
// and so are names a line could not hold: a section name with ']', a key name with '=' or
// starting with '[' or ';'.
bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

struct ProfileEntry {
    std::string section;
    std::string key;
    std::string value;
};

// Sets every entry's value, in order, in one replace of the file: all of them are written or
// none is. False, with the file unchanged, when any entry is refused as above.
bool writeProfileStrings(const std::string& path, const std::vector<ProfileEntry>& entries);

}  // namespace brisquel
