/*
 * Reads window properties and turns them into C++ values. readRaw makes the request and checks
 * type and format; readLongs and readBytes copy its result out of Xlib's memory, and the title,
 * class and _NET_SUPPORTED lookups build on those two. The older WM_NAME goes through readWmName
 * instead, because its encoding is known only after reading. Atoms::intern has to run first, since
 * the title and support lookups take their atoms from it.
 */
#include "platform/x11/x11_properties.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <array>

#include "platform/x11/xlib_handles.h"

namespace brisquel::platform::x11 {
namespace {

// Longest property read, in 32-bit units: 256 KiB is far more than any title or list here.
constexpr long kMaxPropertyLongs = 65536;

// Owns the buffer Xlib allocated; count is in items of the property's format, not in bytes.
struct RawProperty {
    XPtr<unsigned char> data;
    unsigned long count = 0;
};

// A property longer than the limit comes back cut to its first 65536 * 4 = 262144 bytes, which is
// 65536 items in format 32.
std::optional<RawProperty> readRaw(Display* display, Window window, Atom property, Atom type,
                                   int format) {
    Atom actualType = 0;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status =
        XGetWindowProperty(display, window, property, 0, kMaxPropertyLongs, False, type,
                           &actualType, &actualFormat, &count, &bytesAfter, &data);
    // Takes ownership before the checks, so the early returns free the buffer too.
    XPtr<unsigned char> owned(data);
    // A missing property still gives Success, but with type None and format 0, so the comparison
    // with the requested type and format is what rejects it.
    if (status != Success || actualType != type || actualFormat != format) {
        return std::nullopt;
    }
    if (count > 0 && owned == nullptr) {
        return std::nullopt;
    }
    return RawProperty{std::move(owned), count};
}

std::string latin1ToUtf8(const unsigned char* text, std::size_t size) {
    std::string out;
    out.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else {
            // Latin-1 codes equal the Unicode code points, so two bytes are enough: 0xE9 becomes
            // 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// WM_NAME in whatever encoding the client chose: Latin-1, UTF-8 or compound text.
std::string readWmName(Display* display, const Atoms& atoms, Window window) {
    XTextProperty text{};
    if (XGetWMName(display, window, &text) == 0) {
        return {};
    }
    XPtr<unsigned char> owned(text.value);
    if (text.value == nullptr || text.format != 8) {
        return {};
    }
    if (text.encoding == XA_STRING) {
        return latin1ToUtf8(text.value, text.nitems);
    }
    if (text.encoding == atoms.utf8String) {
        return std::string(reinterpret_cast<const char*>(text.value), text.nitems);
    }
    char** list = nullptr;
    int listCount = 0;
    // Negative results are errors; a positive one counts characters that could not be converted,
    // and the text is still used.
    if (Xutf8TextPropertyToTextList(display, &text, &list, &listCount) < Success ||
        list == nullptr) {
        return {};
    }
    std::string out = listCount > 0 && list[0] != nullptr ? list[0] : "";
    // The list has its own release function; the first string was copied out above.
    XFreeStringList(list);
    return out;
}

}  // namespace

Atoms Atoms::intern(Display* display) {
    // The order matters: the first ten names are assigned by index below, and those from index 10
    // on become shellWindowTypes. A name added among the first ten shifts the indices after it.
    std::array<const char*, 19> names = {
        "UTF8_STRING",
        "_NET_SUPPORTED",
        "_NET_CLIENT_LIST_STACKING",
        "_NET_ACTIVE_WINDOW",
        "_NET_WM_NAME",
        "_NET_WM_STATE",
        "_NET_WM_STATE_HIDDEN",
        "_NET_FRAME_EXTENTS",
        "_NET_WM_WINDOW_TYPE",
        "WM_STATE",
        "_NET_WM_WINDOW_TYPE_DOCK",
        "_NET_WM_WINDOW_TYPE_DESKTOP",
        "_NET_WM_WINDOW_TYPE_TOOLBAR",
        "_NET_WM_WINDOW_TYPE_MENU",
        "_NET_WM_WINDOW_TYPE_SPLASH",
        "_NET_WM_WINDOW_TYPE_NOTIFICATION",
        "_NET_WM_WINDOW_TYPE_TOOLTIP",
        "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
        "_NET_WM_WINDOW_TYPE_POPUP_MENU",
    };
    std::array<Atom, names.size()> atoms{};
    // One call interns the whole list instead of a round trip per name. False creates atoms that
    // do not exist yet, so a later comparison does not meet None.
    XInternAtoms(display, const_cast<char**>(names.data()), static_cast<int>(names.size()), False,
                 atoms.data());
    return Atoms{
        .utf8String = atoms[0],
        .netSupported = atoms[1],
        .netClientListStacking = atoms[2],
        .netActiveWindow = atoms[3],
        .netWmName = atoms[4],
        .netWmState = atoms[5],
        .netWmStateHidden = atoms[6],
        .netFrameExtents = atoms[7],
        .netWmWindowType = atoms[8],
        .wmState = atoms[9],
        .shellWindowTypes = std::vector<Atom>(atoms.begin() + 10, atoms.end()),
    };
}

std::vector<unsigned long> readLongs(Display* display, Window window, Atom property, Atom type) {
    const auto raw = readRaw(display, window, property, type, 32);
    if (!raw || raw->count == 0) {
        return {};
    }
    // The items are spaced by sizeof(long), 8 bytes on 64-bit Linux, so stepping through them as
    // 32-bit integers would misread the list.
    const auto* items = reinterpret_cast<const long*>(raw->data.get());
    std::vector<unsigned long> out(raw->count);
    std::transform(items, items + raw->count, out.begin(),
                   [](long item) { return static_cast<unsigned long>(item); });
    return out;
}

// Callers can tell a property that exists but is empty (an empty string) from one that is missing
// (nullopt).
std::optional<std::string> readBytes(Display* display, Window window, Atom property, Atom type) {
    const auto raw = readRaw(display, window, property, type, 8);
    if (!raw) {
        return std::nullopt;
    }
    if (raw->count == 0) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(raw->data.get()), raw->count);
}

std::string readTitle(Display* display, const Atoms& atoms, Window window) {
    // An empty _NET_WM_NAME still counts as the title; WM_NAME is asked for only when the property
    // is missing or of another kind.
    if (auto name = readBytes(display, window, atoms.netWmName, atoms.utf8String)) {
        return *name;
    }
    return readWmName(display, atoms, window);
}

std::string readClassName(Display* display, Window window) {
    const auto value = readBytes(display, window, XA_WM_CLASS, XA_STRING);
    if (!value) {
        return {};
    }
    // "instance\0class\0": the class starts after the first terminator.
    const std::size_t split = value->find('\0');
    if (split == std::string::npos) {
        return {};
    }
    const std::size_t end = value->find('\0', split + 1);
    // For "xterm\0XTerm\0" split is 5 and end is 11, so 5 characters from index 6 are taken.
    // Without a second terminator the rest of the value is the class.
    return value->substr(split + 1, end == std::string::npos ? std::string::npos : end - split - 1);
}

bool wmSupports(Display* display, const Atoms& atoms, Atom atom) {
    const auto supported =
        readLongs(display, DefaultRootWindow(display), atoms.netSupported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
}

}  // namespace brisquel::platform::x11
