#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace brisquel::platform {

// Files as the settings need them, on each system with its own calls. Paths are UTF-8.

// A UTF-8 path as the standard library's path (on Windows a plain string would be read in the
// system's code page), and back.
inline std::filesystem::path pathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The whole content of a file; nothing when it is absent or cannot be read.
std::optional<std::string> readFile(const std::string& path);

// What a rewrite makes of the file's current content; nothing leaves the file as it is.
using FileUpdate = std::function<std::optional<std::string>(const std::string& current)>;

// Rewrites a file whole: waits until no other writer (in this or another process) rewrites the
// same file, reads its current content (an absent file reads as empty and is created), and
// replaces it by what `update` makes of that. The new content is written beside the file and
// put in its place in one step, so readers see the old file or the new one, never a part.
// False, with the file unchanged, when it cannot be read whole, `update` gives nothing, or the
// new content cannot be written.
bool rewriteFile(const std::string& path, const FileUpdate& update);

// The line end of the text files this system's programs write: "\r\n" on Windows, "\n"
// elsewhere.
const char* nativeLineEnd();

}  // namespace brisquel::platform
