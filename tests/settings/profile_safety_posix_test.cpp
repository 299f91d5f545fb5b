// The settings file under faults that need POSIX calls to make: an unreadable file, a full
// disk, a link.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/profile_file.h"
#include "tests/support/temp_folder.h"

using namespace brisquel;

namespace {

constexpr const char* kSettings =
    "[GENERAL]\nAlwaysHint:=1\nAlwaysOnTop:=0\n[SPEED]\nPlaySpeed:=7\n";

// Runs `write` in a child process without the right to read a file only its owner may read:
// as the user "nobody" when the tests run as root, else with the file's read permission taken
// away. The child's exit code is the write's result.
bool writeWithoutReadRight(const std::string& file, bool (*write)(const std::string&)) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
                _exit(2);
            }
        } else {
            chmod(file.c_str(), S_IWUSR);
        }
        _exit(write(file) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(ProfileSafety, AFileThatCannotBeReadIsNotReplaced) {
    TempFolder dir;
    // A folder anyone may write in: the write itself is not what stops the child.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
    dir.write("a.ini", kSettings);
    const std::string path = dir.file("a.ini");
    chmod(path.c_str(), S_IRUSR | S_IWUSR);
    EXPECT_FALSE(writeWithoutReadRight(path, [](const std::string& p) {
        return writeProfileString(p, "SPEED", "PlaySpeed:", "3");
    }));
    chmod(path.c_str(), S_IRUSR | S_IWUSR);
    EXPECT_EQ(dir.read("a.ini"), kSettings);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ProfileSafety, ADiskFullPartWayChangesNothing) {
    TempFolder dir;
    dir.write("a.ini", kSettings);
    const std::string path = dir.file("a.ini");
    // Files may grow by a few bytes and no further, as on a disk that fills up while the third
    // key is written.
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t size = std::string(kSettings).size() + 24;
        const rlimit small{size, size};
        setrlimit(RLIMIT_FSIZE, &small);
        const bool written = writeProfileStrings(path, {
                                                           {"GENERAL", "AlwaysHint:", "0"},
                                                           {"SPEED", "PlaySpeed:", "2"},
                                                           {"SOUND", "SoundFile:", "a.wav"},
                                                       });
        _exit(written ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dir.read("a.ini"), kSettings);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(ProfileSafety, ALinkedFileStaysLinked) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("real"));
    dir.write("real/a.ini", kSettings);
    std::filesystem::create_symlink("real/a.ini", dir.file("a.ini"));
    ASSERT_TRUE(writeProfileString(dir.file("a.ini"), "SPEED", "PlaySpeed:", "3"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("a.ini")));
    EXPECT_EQ(dir.read("real/a.ini"),
              "[GENERAL]\nAlwaysHint:=1\nAlwaysOnTop:=0\n[SPEED]\nPlaySpeed:=3\n");
}
