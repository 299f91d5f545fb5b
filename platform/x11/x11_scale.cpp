/*
 * Parses X resource text for Xft.dpi and divides it by 96, so 144 gives 1.5; a missing or unusable
 * value gives 1.0.
 */
#include "platform/x11/x11_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <memory>

namespace brisquel::platform::x11 {

namespace {

constexpr double kBaseDpi = 96.0;

struct DatabaseDeleter {
    void operator()(_XrmHashBucketRec* database) const { XrmDestroyDatabase(database); }
};

}  // namespace

double scaleFromResources(const std::string& resources) {
    XrmInitialize();
    const std::unique_ptr<_XrmHashBucketRec, DatabaseDeleter> database(
        XrmGetStringDatabase(resources.c_str()));
    if (!database) return 1.0;
    char* type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) || !value.addr)
        return 1.0;
    char* end = nullptr;
    // The value's text belongs to the database, so it is parsed while that is alive.
    const double dpi = std::strtod(value.addr, &end);
    // The negated range also rejects NaN; accepted scales run from 0.25 to 10.
    if (end == value.addr || !(dpi >= 24 && dpi <= 960)) return 1.0;
    return dpi / kBaseDpi;
}

}  // namespace brisquel::platform::x11
