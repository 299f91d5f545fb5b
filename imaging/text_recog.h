#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/bitmap.h"
#include "platform/desktop.h"
#include "platform/geometry.h"

namespace brisquel {

// Reads a short line of digits from a rectangle of the game window: the line is cut into glyphs
// at blank columns and each glyph's run-length code is matched against the built-in glyph table.
class TextRecog {
  public:
    // Cuts an inclusive rectangle of window pixels out of the window's picture; parts outside the
    // picture come back black.
    using RegionSource =
        std::function<platform::Bitmap(platform::WindowHandle, const platform::Rect&)>;

    // Without a source every read sees no pixels and reads the empty text.
    TextRecog() = default;
    explicit TextRecog(RegionSource cutRegion) : cutRegion_(std::move(cutRegion)) {}
    virtual ~TextRecog() = default;

    void attach(platform::WindowHandle window, int glyphSet);

    // One character per glyph found in the rectangle (window pixels, inclusive), '.' for a glyph
    // that matches no template. `step` moves the next glyph search on from a glyph's end; `crop`
    // trims each glyph to the rows that hold text.
    std::string readText(const platform::Rect& rect, platform::ColorRef text,
                         platform::ColorRef background, int tolerance, int step, bool crop) const;
    // The character of one glyph picture, '.' when nothing matches.
    char readGlyph(const platform::Bitmap& glyph, platform::ColorRef text,
                   platform::ColorRef background, int tolerance) const;

    // The digits of the text as a number, every other character skipped, negative when the text
    // starts with '-'; values beyond the 32-bit range stop at its limit.
    static int parseNumber(std::string_view text);

    // In a two-colour strip, from column `from`: passes the columns that hold text, then the
    // blank ones, and gives the blank column just before the next text, or -1.
    static int findGlyphStart(const platform::Bitmap& strip, int width, int height, int from,
                              platform::ColorRef text);
    // The first column at or after `from` that holds no text, or -1.
    static int findGlyphEnd(const platform::Bitmap& strip, int width, int height, int from,
                            platform::ColorRef text);

  private:
    platform::Bitmap cut(const platform::Rect& rect) const;

    RegionSource cutRegion_;
    platform::WindowHandle window_ = platform::kNoWindow;
    int glyphSet_ = 0;
};

}  // namespace brisquel
