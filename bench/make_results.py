#!/usr/bin/env python3
"""Turns the outputs of ./brisquel bench into the table of bench/results.md.

Arguments: benchmark.json idle.txt moves.txt results.md
"""
import json
import os
import re
import sys
from datetime import date

bench_json, idle_txt, moves_txt, results_md = sys.argv[1:5]

with open(bench_json) as f:
    runs = json.load(f).get("benchmarks", [])
# The wlroots, portal and KWin figures run inside a headless sway, GNOME session and kwin; each
# writes its own file beside the first.
for name in ("wlroots.json", "portal.json", "kwin.json"):
    path = os.path.join(os.path.dirname(bench_json), name)
    if os.path.exists(path):
        with open(path) as f:
            runs += json.load(f).get("benchmarks", [])


def median(name_pattern, field="real_time"):
    """The median time (real, or `field`) of the first benchmark whose name matches, in
    microseconds."""
    for run in runs:
        if run.get("aggregate_name") != "median":
            continue
        if re.fullmatch(name_pattern, run["run_name"]):
            scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[run.get("time_unit", "ns")]
            return run[field] * scale
    return None


def counter_ms(name_pattern, field):
    """The median of a counter kept in milliseconds, as "N ms", of the first benchmark whose
    name matches."""
    for run in runs:
        if run.get("aggregate_name") == "median" and re.fullmatch(name_pattern, run["run_name"]):
            if field in run:
                return "%.0f ms" % run[field]
    return "not measured"


def read_pairs(path):
    values = {}
    try:
        with open(path) as f:
            for line in f:
                parts = line.split()
                if len(parts) >= 2:
                    values[parts[0]] = " ".join(parts[1:])
    except OSError:
        pass
    return values


def fmt_us(value):
    if value is None:
        return "not measured"
    return "%.3f ms" % (value / 1000.0) if value >= 1000 else "%.1f µs" % value


idle = read_pairs(idle_txt)
moves = read_pairs(moves_txt)
# The served game in Chromium and the turned cards on GNOME write their figures beside the
# benchmarks.
browser = read_pairs(os.path.join(os.path.dirname(bench_json), "browser.txt"))
turn_reading = read_pairs(os.path.join(os.path.dirname(bench_json), "turn_reading.txt"))
# The pause after a mismatch (a simulation) and the Windows edition under Wine, likewise.
mismatch = read_pairs(os.path.join(os.path.dirname(bench_json), "mismatch_pause.txt"))
wine = read_pairs(os.path.join(os.path.dirname(bench_json), "wine.txt"))


def turn_to_reading(figures):
    if "turn_to_reading_median" not in figures:
        return "not measured"
    return "%s median, %s at most, over %s cards" % (
        figures["turn_to_reading_median"], figures.get("turn_to_reading_max", "?"),
        figures.get("turn_to_reading_cards", "?"))


def mismatch_pause():
    if "mismatch_pause_median_ms" not in mismatch:
        return "not measured"
    return "%s ms median, %s ms at most, over %s mismatches; %s" % (
        mismatch["mismatch_pause_median_ms"], mismatch.get("mismatch_pause_max_ms", "?"),
        mismatch.get("mismatches", "?"), mismatch.get("games_finished", "?") + " games finished")


def mismatch_goal():
    """The goal, flip time plus two readings, with the settings the simulation played at."""
    match = re.fullmatch(r"(\d+) \(flip (\d+) \+ two readings of (\d+)\)",
                         mismatch.get("goal_ms", ""))
    if not match:
        return "flip time + two readings"
    return "at most %s ms: flip %s ms + two readings of %s ms" % match.groups()


def games_per_hour(solver):
    """Games per hour of one solver, with how many of its games ended and its stray clicks."""
    rate = moves.get(solver + "_games_per_hour")
    if rate is None:
        return "not measured"
    return "%s; games %s" % (rate, moves.get(solver + "_games", "?"))


rows = [
    ("Main-board reading (located board, capture excluded)",
     fmt_us(median(r"BM_MainBoardReading(/manual_time)?")), "under 0.5 ms"),
    ("Letter-board reading", fmt_us(median(r"BM_LetterBoardReading(/manual_time)?")), ""),
    ("Failed location attempt (capture excluded)",
     fmt_us(median(r"BM_FailedLocationAttempt(/manual_time)?")), "under 2 ms"),
    ("Board pattern: 300 searches, 60 counts, 60 checksums (varied)",
     fmt_us(median(r"BM_MainBoardRead/flat:0")), "under 150 µs"),
    ("Board pattern (flat, card-coloured backgrounds)",
     fmt_us(median(r"BM_MainBoardRead/flat:1")), "under 150 µs"),
    ("Capture 800 x 700 on Xvfb, XShm",
     fmt_us(median(r"captureGameSizedRect/shared_memory.*")), "under 0.15 ms"),
    ("Capture 800 x 700 on Xvfb, plain XGetImage",
     fmt_us(median(r"captureGameSizedRect/plain.*")), ""),
    ("Capture 800 x 700 on headless sway, wlr-screencopy (waits for the next frame)",
     fmt_us(median(r"captureGameSizedRect/wlroots_screencopy.*")), ""),
    ("Capture 800 x 700 on headless sway, wlr-screencopy, processor time",
     fmt_us(median(r"captureGameSizedRect/wlroots_screencopy.*", "cpu_time")), ""),
    ("Capture 800 x 700 on headless GNOME, portal stream (copy of the newest frame)",
     fmt_us(median(r"captureGameSizedRect/portal_newest_frame.*")), ""),
    ("Capture 800 x 700 on headless GNOME, portal stream, processor time",
     fmt_us(median(r"captureGameSizedRect/portal_newest_frame.*", "cpu_time")), ""),
    ("Age of the frame a GNOME capture copies, screen at rest (frames come on change)",
     counter_ms(r"captureGameSizedRect/portal_newest_frame.*", "frame_age_ms"), ""),
    ("First frame after the GNOME session starts",
     fmt_us(median(r"firstFrame/portal.*")), ""),
    ("GNOME: card turned to the first reading that shows it (readings back to back)",
     turn_to_reading(turn_reading), ""),
    ("Capture of a browser window (1040 x 960) on headless kwin, copy of its cast's newest frame",
     fmt_us(median(r"captureGameSizedRect/kwin_window_cast.*")), ""),
    ("Age of the frame that capture copied (a page standing still sends no new frame)",
     counter_ms(r"captureGameSizedRect/kwin_window_cast.*", "frame_age_ms"), ""),
    ("KWin window cast: request to first frame",
     fmt_us(median(r"firstFrame/kwin_window_cast.*")), ""),
    ("KWin window list: script loaded to first list",
     fmt_us(median(r"windowList/kwin_script_start.*")), ""),
    ("KWin window list: activation asked to the list that shows it",
     fmt_us(median(r"windowList/kwin_change.*")), ""),
    ("KWin, Chromium: press in the page to the first capture that shows its change",
     fmt_us(median(r"pressToReading/kwin_chromium.*")), ""),
    ("Served game in Chromium: card turned to page frame drawn (median)",
     "%s over %s" % (browser["turn_to_page_frame_median"], browser["turn_to_page_frame_frames"])
     if "turn_to_page_frame_median" in browser else "not measured", ""),
    ("Served game at rest: the game server's processor time",
     browser["served_game_idle_cpu"] + " of one core" if "served_game_idle_cpu" in browser
     else "not measured", ""),
    ("Auto-play's pause from a mismatched pair to its next click: seeded practice games of ten "
     "pairs, mismatches shown 500 ms, default speed, simulated desktop (virtual time)",
     mismatch_pause(), mismatch_goal()),
    ("Solver call: decideActions plus one search, 60 cells",
     fmt_us(median(r"BM_DecideActionsWithSearch.*")), ""),
    ("Search alone (chooseCard)", fmt_us(median(r"BM_ChooseCard.*")), ""),
    ("Digit reading: score and tokens of an end box",
     fmt_us(median(r"BM_EndBoxNumbers.*")), ""),
    ("News band scroll step, one 1 MiB item", fmt_us(median(r"BM_TickerScrollTick/0")),
     "under 20 ms"),
    ("News band scroll step, 100,000 short items", fmt_us(median(r"BM_TickerScrollTick/1")),
     "under 20 ms"),
    ("News band selection step, 100,000 short items",
     fmt_us(median(r"BM_TickerSelectTick/1")), "under 20 ms"),
    ("News band made, 100,000 short items", fmt_us(median(r"BM_TickerBandMade/1")),
     "under 20 ms"),
    # The counter is in milliseconds, as the benchmark's time unit, so it scales alike.
    ("Click's longest wait while the band runs, one 1 MiB item",
     fmt_us(median(r"BM_TickerClickAnswer/0/iterations:1", "longest_wait_ms")), "under 20 ms"),
    ("Click's longest wait while the band runs, 100,000 short items",
     fmt_us(median(r"BM_TickerClickAnswer/1/iterations:1", "longest_wait_ms")), "under 20 ms"),
    ("Idle monitoring of a located game", idle.get("idle_cpu", "not measured"),
     "under 1 % of one core"),
    ("Resident memory while monitoring", idle.get("resident_memory", "not measured"),
     "under 80 MB"),
    ("Solver moves per main-board pair, 200 seeded games: guessing (the default)",
     moves.get("guess_moves_per_pair", "not measured"), "perfect memory: about 1.61"),
    ("Solver moves per main-board pair, same games: playing from memory",
     moves.get("memory_moves_per_pair", "not measured"), "at most 1.65"),
    ("Games per hour at the default speeds (virtual time): guessing",
     games_per_hour("guess"), ""),
    ("Games per hour at the default speeds (virtual time): playing from memory",
     games_per_hour("memory"), "no game unfinished, no stray click"),
]

wine_rows = [
    ("Capture of the practice game's area (%s), Win32 backend (BitBlt from the screen into a "
     "kept picture)" % wine.get("capture_area", "?").replace("x", " x "),
     "%s per capture (median of %s)" % (wine["capture_median"], wine.get("capture_runs", "?"))
     if "capture_median" in wine else "not measured"),
    ("The same capture, the capturing program's processor time (Wine counts it in 10 ms steps)",
     wine.get("capture_processor_median", "not measured")),
    ("Card turned to the first reading that shows it (readings back to back)",
     turn_to_reading(wine)),
    ("Idle monitoring of a located game: brisquel.exe's processor use",
     wine.get("idle_cpu", "not measured")),
    ("Resident memory while monitoring (Wine's own libraries included)",
     wine.get("resident_memory_idle", "not measured")),
    ("Resident memory after 20 cards turned", wine.get("resident_memory_playing", "not measured")),
    ("AutoPlay pressed to the first card turned (one press, the title and welcome screens "
     "passed first; 0.1 s polls)", wine.get("autoplay_to_first_turn", "not measured")),
]


def markdown(header, lines):
    table = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    table += ["| " + " | ".join(line) + " |" for line in lines]
    return "\n".join(table)


body = markdown(("figure", "measured", "target"), rows)
wine_body = markdown(("figure", "measured under Wine"), wine_rows)

with open(results_md, "w") as f:
    f.write("# Brisquel's figures\n\n")
    f.write("Generated by `./brisquel bench` on %s (medians of repeated runs; wall times on the\n"
            "machine that ran it, so a busy machine shows larger figures).\n\n" % date.today())
    f.write(body + "\n\n")
    f.write("## The Windows edition under Wine\n\n")
    f.write("Measured by `tools/windows/figures.sh` under %s: brisquel.exe,\n"
            "brisquel-practice.exe and brisquel-win32-figures.exe on an X server of their own\n"
            "(Xvfb, 1280 x 1024, no window manager), on the machine that ran the figures above.\n"
            "These are Wine's figures on this machine, not those of Windows.\n\n"
            % wine.get("wine_version", "Wine"))
    f.write(wine_body + "\n")

print(body)
print(wine_body)
