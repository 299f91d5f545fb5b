#pragma once

#include <string>

namespace brisquel::platform::win32 {

// Brisquel speaks UTF-8; Windows' own calls take UTF-16. These convert at those calls.
std::wstring widen(const std::string& utf8);
std::string narrow(const wchar_t* wide, std::size_t length);
std::string narrow(const std::wstring& wide);

}  // namespace brisquel::platform::win32
