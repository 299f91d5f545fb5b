/*
 * Finds what changed between two pictures and packs that part into a message for the page.
 * changedRect() gives an area with exclusive right and bottom edges, which encodeFrameUpdate()
 * takes in the same form. The encoder writes the header, turns the area into one stream of pixels,
 * codes that stream as runs and literals, and appends the words byte by byte.
 */
#include "practice/web/frame_update.h"

#include <algorithm>

namespace brisquel::practice {

namespace {

// Writes the low 16 bits, low byte first: 800 (0x0320) becomes 0x20, 0x03. Higher bits are
// dropped, so positions and sizes must stay below 65536.
void put16(std::vector<std::uint8_t>& out, std::int32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::optional<platform::Rect> changedRect(const platform::Bitmap& before,
                                          const platform::Bitmap& after) {
    if (after.isNull()) return std::nullopt;
    if (before.size() != after.size()) return platform::Rect{0, 0, after.width(), after.height()};
    // Starts inside out, so that the first differing row sets all four edges through min and max.
    platform::Rect r{after.width(), after.height(), -1, -1};
    for (std::int32_t y = 0; y < after.height(); ++y) {
        const std::uint32_t* a = before.row(y);
        const std::uint32_t* b = after.row(y);
        const auto w = static_cast<std::size_t>(after.width());
        const auto first = std::mismatch(a, a + w, b).first;
        if (first == a + w) continue;
        // The scan back from the right needs no bound, because the pixel at first differs and
        // stops it. A row differing at x = 10 and x = 20 gives left 10 and right 21.
        std::size_t last = w;
        while (a[last - 1] == b[last - 1]) --last;
        r.left = std::min(r.left, static_cast<std::int32_t>(first - a));
        r.right = std::max(r.right, static_cast<std::int32_t>(last));
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    if (r.bottom < 0) return std::nullopt;
    return r;
}

// The area must lie within the picture, since rows and columns are read without a check.
std::vector<std::uint8_t> encodeFrameUpdate(std::uint32_t frameNumber,
                                            const platform::Bitmap& picture,
                                            const platform::Rect& area) {
    const std::int32_t w = area.right - area.left;
    const std::int32_t h = area.bottom - area.top;
    std::vector<std::uint8_t> out;
    out.reserve(kFrameHeaderBytes);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((frameNumber >> shift) & 0xFF));
    }
    put16(out, area.left);
    put16(out, area.top);
    put16(out, w);
    put16(out, h);
    put16(out, picture.width());
    put16(out, picture.height());

    // The pixels in canvas order (red, green, blue, alpha in memory), as one stream.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* row = picture.row(y);
        for (std::int32_t x = area.left; x < area.right; ++x) {
            const std::uint32_t p = row[x];  // 0x00RRGGBB
            // Swaps red and blue and sets alpha to full: 0x00112233 becomes 0xFF332211, which goes
            // out low byte first as 11 22 33 FF.
            pixels.push_back(((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16) | 0xFF000000u);
        }
    }

    // Runs of three or more equal pixels are coded as a run, everything between as literals.
    std::vector<std::uint32_t> words;
    words.reserve(pixels.size() / 4 + 16);
    std::size_t literalStart = 0;
    const auto flushLiterals = [&](std::size_t end) {
        if (end == literalStart) return;
        words.push_back(kLiteralRun | static_cast<std::uint32_t>(end - literalStart));
        words.insert(words.end(), pixels.begin() + static_cast<std::ptrdiff_t>(literalStart),
                     pixels.begin() + static_cast<std::ptrdiff_t>(end));
    };
    std::size_t i = 0;
    while (i < pixels.size()) {
        std::size_t j = i + 1;
        while (j < pixels.size() && pixels[j] == pixels[i]) ++j;
        // A run costs two words, as much as two literal pixels, so it pays only from three on. A A
        // A B C C becomes 3, A, then a literal count of 3 with B, C, C.
        if (j - i >= 3) {
            flushLiterals(i);
            words.push_back(static_cast<std::uint32_t>(j - i));
            words.push_back(pixels[i]);
            literalStart = j;
        }
        i = j;
    }
    // Pixels after the last run are still unwritten here.
    flushLiterals(pixels.size());

    out.resize(kFrameHeaderBytes + words.size() * 4);
    std::uint8_t* at = out.data() + kFrameHeaderBytes;
    for (std::uint32_t word : words) {
        for (int shift = 0; shift < 32; shift += 8) {
            *at++ = static_cast<std::uint8_t>((word >> shift) & 0xFF);
        }
    }
    return out;
}

}  // namespace brisquel::practice
