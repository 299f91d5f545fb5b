#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace brisquel {

// Addresses chosen when the program is built.

// The root page of the maker's web site (a secure address), ending in '/'.
std::string makerSite();
// A page of the maker's web site, `path` starting with '/'.
std::string makerPage(std::string_view path);
// The news file the status-bar ticker downloads.
std::string defaultTickerUrl();
// The target game's page on the game site.
std::string gamePage();

// The web site's name as the About box shows it, and the support e-mail address.
std::string makerSiteName();
std::string supportEmail();

// The "file://" address of a local file; `file` is made absolute first.
std::string fileAddress(const std::filesystem::path& file);

// The user guide's file: in `programFolder`, in the installed documentation folder beside it,
// or in the source tree's docs folder, the first that exists, as a "file://" address of its
// real path; the maker's help page when none does.
std::string userGuideAddress(const std::string& programFolder);

}  // namespace brisquel
