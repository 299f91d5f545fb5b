# shellcheck shell=bash
# Source it: write_settings FILE [Key=value...] writes Brisquel's settings file for a scripted
# run: the fastest speed, no hint drawn, always on top, auto-play that plays game after game for
# as long as it runs, no sound, and the news band reading from a closed port on loopback. Each
# Key=value changes one of those settings, as AlwaysHint=1.
write_settings() {
    local file=$1 change key
    shift
    local -A value=([PlaySpeed]=1 [AlwaysHint]=0 [MinimizeToTray]=0 [AlwaysOnTop]=1
        [AlwaysPlayAgain]=1 [PlayTime]=6 [PlaySoundOnStart2]=0
        [TickerUrl]=http://127.0.0.1:9/tickertext/ticker.txt)
    for change in "$@"; do
        key=${change%%=*}
        [ -n "${value[$key]+set}" ] || { echo "write_settings: no setting $key" >&2; return 1; }
        value[$key]=${change#*=}
    done
    cat >"$file" <<INI
[SPEED]
PlaySpeed:=${value[PlaySpeed]}
[GENERAL]
AlwaysHint:=${value[AlwaysHint]}
MinimizeToTray:=${value[MinimizeToTray]}
AlwaysOnTop:=${value[AlwaysOnTop]}
[AUTO-PLAY]
AlwaysPlayAgain:=${value[AlwaysPlayAgain]}
PlayTime:=${value[PlayTime]}
[SOUND]
PlaySoundOnStart2:=${value[PlaySoundOnStart2]}
[NEWS]
TickerUrl:=${value[TickerUrl]}
INI
}
