/*
 * Gives a test a randomly named directory under the system's temporary folder and deletes it when
 * the object goes out of scope. The path is held as UTF-8 bytes, and reads, writes and the final
 * removal turn it back into a filesystem path through pathFromUtf8. Apart from that, nativeText
 * builds expected text to compare with bytes read back unconverted.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "platform/files.h"

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
  public:
    TempFolder() {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const std::filesystem::path base = std::filesystem::temp_directory_path();
        // create_directory answers false without throwing when the directory already exists, so a
        // name in use leads to another draw; other failures throw out of the constructor.
        for (;;) {
            const std::filesystem::path candidate =
                base / ("brisquel-test-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                const std::u8string text = candidate.generic_u8string();
                path_.assign(text.begin(), text.end());
                return;
            }
        }
    }
    ~TempFolder() {
        std::error_code ec;
        const auto path = brisquel::platform::pathFromUtf8(path_);
        // Without owner rights on the folder remove_all could not empty it. The error code keeps
        // the destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // With '/' separators on every system.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

    void write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so a read that follows finds
        // the content.
        std::ofstream(brisquel::platform::pathFromUtf8(file(name)), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(brisquel::platform::pathFromUtf8(file(name)), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    std::string path_;
};

// Text with "\n" line ends as this system's programs write it (with "\r\n" on Windows).
inline std::string nativeText(const std::string& text) {
    const std::string end = brisquel::platform::nativeLineEnd();
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += end;
        } else {
            out += c;
        }
    }
    return out;
}
