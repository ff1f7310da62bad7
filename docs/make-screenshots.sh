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
