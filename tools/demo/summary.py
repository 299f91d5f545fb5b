#!/usr/bin/env python3
"""The summary of a demo on a Wayland desktop, from the practice game's event log (one JSON line
per event): the games finished with their scores, the moves per pair on the main boards and the
clicks that hit nothing of the game."""
import json, sys
games, turns, pairs = [], 0, 0
for line in open(sys.argv[1]):
    try:
        e = json.loads(line)
    except ValueError:
        continue
    if e.get("event") == "turn" and e.get("screen") == "main-board":
        turns += 1
    if e.get("event") == "match" and e.get("screen") == "main-board":
        pairs += 1
    if e.get("event") == "game-over":
        games.append((e.get("score", 0), e.get("tokens", 0)))
print("practice game: %d games finished" % len(games))
for i, (score, tokens) in enumerate(games, 1):
    print("  game %d: score %d, tokens %d" % (i, score, tokens))
if pairs:
    print("main boards: %d moves for %d pairs, %.2f moves per pair" % (turns // 2, pairs, turns / 2 / pairs))
misses = sum(1 for l in open(sys.argv[1]) if '"event":"miss"' in l)
print("clicks that hit nothing of the game: %d" % misses)
