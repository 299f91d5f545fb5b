/*
 * Checks which addresses the news ticker may be read from and which one results from the settings
 * file. A table of addresses goes through isAcceptedNewsAddress; then CConfig writes addresses
 * into a temporary folder and tickerAddress reads them back, with defaultTickerUrl taking the
 * place of a refused one.
 */
#include "control/news_address.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/site_addresses.h"
#include "settings/config.h"
#include "settings/program_path.h"
#include "tests/support/temp_folder.h"

namespace brisquel {
namespace {

TEST(NewsAddress, TakesSecureAddressesAndPlainOnesOnThisMachineOnly) {
    const struct {
        const char* address;
        bool accepted;
    } cases[] = {
        {"", false},
        {"https://news.example.org/tickertext/ticker.txt", true},
        {"HTTPS://news.example.org/ticker.txt", true},
        {"https://news.example.org:8443/ticker.txt?day=1", true},
        {"https://[::1]/ticker.txt", true},
        {"http://127.0.0.1:8080/news.txt", true},
        {"http://127.5.6.7/news.txt", true},
        {"http://[::1]:8080/news.txt", true},
        {"http://[0:0:0:0:0:0:0:1]/news.txt", true},
        {"http://localhost:8080/news.txt", true},
        {"http://LocalHost/news.txt", true},
        {"http://user@127.0.0.1/news.txt", true},
        {"http://news.example.org/tickertext/ticker.txt", false},
        {"http://127.1/news.txt", false},
        {"http://127.0.0.1.example.org/news.txt", false},
        {"http://127.0.0.1@news.example.org/news.txt", false},
        {"http://127.0.0.256/news.txt", false},
        {"http://127.0.0/news.txt", false},
        {"http://[::2]/news.txt", false},
        {"http://[::1/news.txt", false},
        {"http://localhost.example.org/news.txt", false},
        {"http://127.0.0.1:99999/news.txt", false},
        {"http://127.0.0.1:80a/news.txt", false},
        {"file:///etc/passwd", false},
        {"ftp://127.0.0.1/news.txt", false},
        {"https://", false},
        {"https:///news.txt", false},
        {"https://a b/news.txt", false},
        {"https://news.example.org/a b.txt", false},
        {"https://news.example.org/\x01.txt", false},
        {"news.example.org/ticker.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isAcceptedNewsAddress(c.address), c.accepted);
    }
}

TEST(NewsAddress, ComesFromTheSettingsFileWhenAccepted) {
    const TempFolder folder;
    const ProgramPlace place(folder.path(), [](const std::string&) { return true; });
    // Nothing has been written to the folder yet, so the default applies.
    EXPECT_EQ(tickerAddress(place), defaultTickerUrl());
    for (const char* configured :
         {"http://127.0.0.1:8080/news.txt", "http://news.example.org/news.txt"}) {
        SCOPED_TRACE(configured);
        ASSERT_TRUE(CConfig(place).writeString("NEWS", "TickerUrl:", configured));
        // The refused second address overwrites the accepted first one, so the result must go back
        // to the default and not stay at the address read before.
        EXPECT_EQ(tickerAddress(place),
                  isAcceptedNewsAddress(configured) ? std::string(configured) : defaultTickerUrl());
    }
    EXPECT_TRUE(defaultTickerUrl().starts_with("https://"));
    EXPECT_TRUE(defaultTickerUrl().ends_with("/tickertext/ticker.txt"));
}

}  // namespace
}  // namespace brisquel
