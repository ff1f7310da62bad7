#!/bin/sh
# Remakes the README's screenshots from a build of the game, without a display.
# Usage: docs/make-screenshots.sh [build-folder]   (default: build)
# Each shot runs the game for a fixed number of 1/60 s frames in a fresh data folder, so the
# same build gives the same pictures (a fixed seed: without one every launch deals anew).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game="${1:-$root/build}/bin/calcora"
out="$root/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

shot() {
    name=$1
    frames=$2
    shift 2
    SDL_VIDEODRIVER=offscreen "$game" --screenshot "$out/$name" --frames "$frames" \
        --data-dir "$work/$name" --seed 0 "$@" 2>"$work/$name.log"
    echo "docs/$name"
}

# The hub's home, where the game starts, once its opening has slid the bars in.
shot hub.png 120
# The story section after the bot has cleared stage 1 in the same data folder: its stars, its
# marker and the next stage open.
"$game" --headless --autoplay --data-dir "$work/story-select.png" --seed 3 >/dev/null 2>&1
shot story-select.png 260 --taps PlayButton,StoryCardPlay,ChooseStage
# The continue button leads to the choice of the player.
shot pre-game.png 200 --taps LastPlayedButton
# Stage 2 paused once its dialogue has been tapped through.
shot pause-menu.png 500 --stage 2 --taps StoryboardParent,StoryboardParent,StoryboardParent,StoryboardParent,StoryboardParent,StoryboardParent,PauseButton
# Stage 1 with its opening dialogue on screen.
shot story-stage.png 400 --stage 1
# Stage 6 mid-round: gliding cubes and the two teleporters, with the bot playing.
shot moving-cubes-and-teleporters.png 1500 --stage 6 --autoplay
# The arena's 5 x 5 board of numbers and operators once the count-down is over.
shot arena.png 400 --mode arena
# The bot answers stage 1 to the end: the stage-clear screen with stars and experience.
shot stage-clear.png 3300 --stage 1 --autoplay

# The hub's rooms. A streak of four claimed days needs the days to pass: faketime (Debian's
# package of that name) moves the clock back for each earlier visit.
if command -v faketime >/dev/null; then
    streak="$work/streak"
    for days in 4 3 2 1; do
        faketime -f "-${days}d" "$game" --headless --frames 200 --data-dir "$streak" --seed 0 \
            --taps DailyButton,DailyClaim >/dev/null 2>&1
    done
    room() {
        name=$1
        shift
        rm -rf "$work/$name"
        cp -r "$streak" "$work/$name"
        shot "$name" "$@"
    }
    # The first day's claim, then the fifth day's wheel turning behind the dimmed daily panel.
    shot daily-panel.png 200 --taps DailyButton
    room daily-wheel.png 450 --taps DailyButton,DailyClaim
    # A skin tried on the boy before it is bought, and Speed bought into the first slot.
    room shop-skin.png 400 --taps ShopButton,Sporty
    room power-up-slots.png 400 --taps ShopButton,PowerUpsTab,Slot,PowerUp,PowerUp
    # The trophy list once the bot has cleared a stage.
    rm -rf "$work/trophies.png"
    cp -r "$streak" "$work/trophies.png"
    "$game" --headless --autoplay --data-dir "$work/trophies.png" --seed 3 >/dev/null 2>&1
    shot trophies.png 300 --taps AchievementButton
else
    echo "faketime is not installed: the pictures of the hub's rooms are not made" >&2
fi

# The same hub and round in a 4:3 window and in a phone held upright: the screens keep a 4:3
# layout's width, the upright one gains height.
shot hub-800x600.png 120 --window 800x600
shot round-800x600.png 1500 --stage 6 --autoplay --window 800x600
shot hub-portrait.png 120 --window 720x1280
shot round-portrait.png 1500 --stage 6 --autoplay --window 720x1280

# The progress room after a week of rounds that the bot played with mistakes on purpose, one a
# day (faketime, when installed, sets the day back; without it they are all today's).
back_days() {
    days=$1
    shift
    if command -v faketime >/dev/null 2>&1; then faketime -f "-${days}d" "$@"; else "$@"; fi
}
for back in 6 5 3 2 1 0; do
    back_days "$back" "$game" --headless --autoplay --wrong-rate "0.$((back + 1))" \
        --difficulty medium --stage "$((back + 1))" --data-dir "$work/progress-room.png" \
        --seed "$back" >/dev/null 2>&1
done
shot progress-room.png 200 --taps ProgressButton

# The match lobby in two windows on loopback: Ada hosts, Ben joins at the address typed, and
# each sees both characters in their outfits. A player picks a name and a character before a
# round; here they are written into each new data folder's preference store instead.
lobby_port=$((20000 + ($$ + 1) % 20000))
for side in lobby-host lobby-guest; do
    mkdir -p "$work/$side"
    printf '{"network_bind": "127.0.0.1", "network_port": %s}\n' "$lobby_port" \
        >"$work/$side/settings.json"
    "$game" --headless --frames 1 --data-dir "$work/$side" --seed 0 >/dev/null 2>&1
done
python3 - "$work" <<'PY'
import sqlite3, sys
def choose(side, name, gender, skin_key, skin):
    store = sqlite3.connect(f"{sys.argv[1]}/{side}/prefs.db")
    for key, kind, value in (("PLAYERNAME", 2, name), ("GENDER", 0, gender), (skin_key, 2, skin)):
        store.execute("INSERT OR REPLACE INTO prefs VALUES (?, ?, ?)", (key, kind, value))
    store.commit()
choose("lobby-host", "Ada", 0, "Female Material", "Skins/Girl/Sunset")
choose("lobby-guest", "Ben", 1, "Male Material", "Skins/Boy/Ocean")
PY
# One picture at a time: a window closes at its picture's frame, and the other would show it gone.
# The side pictured keeps to 600 frames, the other stays on a while after.
lobby() {
    pictured=$1
    host_frames=700 guest_frames=700
    if [ "$pictured" = host ]; then host_frames=600; else guest_frames=600; fi
    SDL_VIDEODRIVER=offscreen "$game" --screenshot "$work/lobby-$pictured-host.png" \
        --frames "$host_frames" --data-dir "$work/lobby-host" --seed 0 \
        --taps PlayButton,ArenaCardPlay,HostMatch 2>>"$work/lobby-host.log" &
    host=$!
    SDL_VIDEODRIVER=offscreen "$game" --screenshot "$work/lobby-$pictured-guest.png" \
        --frames "$guest_frames" --data-dir "$work/lobby-guest" --seed 1 \
        --taps "PlayButton,ArenaCardPlay,JoinMatch,MatchAddressField=127.0.0.1:$lobby_port,MatchConnect" \
        2>>"$work/lobby-guest.log"
    wait "$host"
    cp "$work/lobby-$pictured-$pictured.png" "$work/lobby-$pictured.png"
}
lobby host
lobby guest
python3 "$root/docs/side-by-side.py" "$work/lobby-host.png" "$work/lobby-guest.png" \
    "$out/match-lobby.png"
echo docs/match-lobby.png

# A match in two windows on loopback, bots both: one board, one target, each the other's score.
# Both keep to real time, so their pictures at one frame show one moment.
port=$((20000 + $$ % 20000))
SDL_VIDEODRIVER=offscreen "$game" --autoplay --host --bind 127.0.0.1 --port "$port" \
    --screenshot "$work/match-host.png" --frames 1200 --data-dir "$work/match-host" --seed 0 \
    >/dev/null 2>"$work/match-host.log" &
host=$!
SDL_VIDEODRIVER=offscreen "$game" --autoplay --join "127.0.0.1:$port" \
    --screenshot "$work/match-guest.png" --frames 1200 --data-dir "$work/match-guest" --seed 1 \
    >/dev/null 2>"$work/match-guest.log"
wait "$host"
python3 "$root/docs/side-by-side.py" "$work/match-host.png" "$work/match-guest.png" \
    "$out/match.png"
echo docs/match.png
