// The settings file under faults that every system shares: a folder where the file should be,
// two writers at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "settings/profile_file.h"
#include "tests/support/temp_folder.h"

using namespace brisquel;

// The write has to fail without removing the folder or leaving a temporary file beside it; the
// count of one entry covers the latter.
TEST(ProfileSafety, AFolderWhereTheFileShouldBeStaysAsItIs) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("b.ini"));
    EXPECT_FALSE(writeProfileString(dir.file("b.ini"), "SPEED", "PlaySpeed:", "3"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("b.ini")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

// Both threads change the same file and section. A write that worked from contents read before the
// other thread's last change would put the file back without that key.
TEST(ProfileSafety, TwoWritersAtOnceLoseNoKey) {
    TempFolder dir;
    const std::string path = dir.file("a.ini");
    constexpr int kKeys = 40;
    const auto writer = [&](const char* prefix) {
        for (int i = 0; i < kKeys; ++i) {
            EXPECT_TRUE(writeProfileString(path, "KEYS", prefix + std::to_string(i), "1"));
        }
    };
    std::thread first(writer, "a");
    std::thread second(writer, "b");
    // Both threads must have ended before the check, which expects all 80 keys, a0 to a39 and b0
    // to b39.
    first.join();
    second.join();
    for (const char* prefix : {"a", "b"}) {
        for (int i = 0; i < kKeys; ++i) {
            EXPECT_EQ(readProfileString(path, "KEYS", prefix + std::to_string(i)), "1")
                << prefix << i;
        }
    }
}
