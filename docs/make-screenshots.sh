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
