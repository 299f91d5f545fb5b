#pragma once

#include <optional>
#include <string>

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
// old file or the new one. Names and values holding a line break are refused, and so are names
// a line could not hold: a section name with ']', a key name with '=' or starting with '[' or ';'.
bool writeProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value);

}  // namespace brisquel
