/*
 * Turns a game event into a JSON object built by plain string appending. The event name, tick and
 * screen come first for all kinds, then a switch adds the fields that belong to the kind, so
 * members that do not apply are left out rather than written with their defaults.
 */
#include "practice/game_events.h"

#include <string_view>

namespace brisquel::practice {

namespace {

std::string_view kindName(EventKind kind) {
    switch (kind) {
        case EventKind::Screen:
            return "screen";
        case EventKind::Turn:
            return "turn";
        case EventKind::Match:
            return "match";
        case EventKind::Mismatch:
            return "mismatch";
        case EventKind::Bonus:
            return "bonus";
        case EventKind::Button:
            return "button";
        case EventKind::Miss:
            return "miss";
        case EventKind::GameOver:
            return "game-over";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about a kind left out.
    return "unknown";
}

// The texts written here are our own names and card codes: letters, digits and '-' only, so
// they need no escaping.
void field(std::string& out, std::string_view key, std::string_view text) {
    out += ",\"";
    out += key;
    out += "\":\"";
    out += text;
    out += '"';
}

// Numbers go out without quotes. Like the text overload, it writes its comma first, so the object
// must already hold a member.
void field(std::string& out, std::string_view key, long long value) {
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

}  // namespace

std::string toJson(const GameEvent& e) {
    std::string out = "{\"event\":\"";
    out += kindName(e.kind);
    out += '"';
    field(out, "tick", e.tick);
    field(out, "screen", sceneName(e.scene));
    switch (e.kind) {
        case EventKind::Screen:
            field(out, "type", screenTypeOf(e.scene));
            break;
        case EventKind::Turn:
            field(out, "cell", e.cell);
            field(out, "card", e.what);
            break;
        case EventKind::Match:
        case EventKind::Mismatch:
            // The pair is written by hand because field has no form for arrays. A mismatch of
            // cells 3 and 17 on the main board at tick 40 ends with
            // "screen":"main-board","cells":[3,17]} and has no score.
            out += ",\"cells\":[" + std::to_string(e.cell) + "," + std::to_string(e.other) + "]";
            if (e.kind == EventKind::Match) field(out, "score", e.score);
            break;
        case EventKind::Bonus:
            field(out, "what", e.what);
            field(out, "score", e.score);
            break;
        case EventKind::Button:
            field(out, "name", e.what);
            break;
        case EventKind::Miss:
            field(out, "x", e.at.x);
            field(out, "y", e.at.y);
            break;
        case EventKind::GameOver:
            field(out, "score", e.score);
            field(out, "tokens", e.tokens);
            break;
    }
    out += '}';
    return out;
}

}  // namespace brisquel::practice
