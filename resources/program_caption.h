#pragma once

namespace brisquel::resources {

// The program's name and version, as its main window's caption and the About box show them.
// Users' window rules and scripts find the main window by this caption.
inline constexpr const char* kProgramCaption = "Brisquel 3.2 - Pogo version";

}  // namespace brisquel::resources
