#!/usr/bin/env bash
# Start-up time, frame time and peak memory of the client on Mesa's software renderer limited to
# two cores, at 1280x720, against the game's goals: of a story round, and of the hub ("NewUi")
# with the way from its pre-game PLAY into a round; the benchmarks' frames and the shipped
# client's own (--frame-stats). Usage: scripts/measure.sh [--soak] [BUILD_DIR]
# (built with: make calcora bench_render_bench). --soak measures only the window's peak memory
# over twenty minutes of time attack played again and again by the bot (about ten minutes of
# wall time; CI does not run it).
set -euo pipefail

soak=0
if [[ "${1:-}" == "--soak" ]]; then
    soak=1
    shift
fi
build="${1:-build}"
bin="$build/bin"
for program in calcora bench_render_bench; do
    [[ -x "$bin/$program" ]] || { echo "measure.sh: no $bin/$program; build it first" >&2; exit 2; }
done

export LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cores=(taskset -c "${MEASURE_CORES:-0,1}")  # MEASURE_CORES: two other cores of a shared machine
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Peak resident memory (KB) of a command: /usr/bin/time when installed, else the kernel's
# high-water mark sampled while it runs.
peak_kb() {
    if [[ -x /usr/bin/time ]]; then
        /usr/bin/time -f '%M' -o "$scratch/peak" "$@" >/dev/null 2>&1
        cat "$scratch/peak"
        return
    fi
    "$@" >/dev/null 2>&1 &
    local pid=$! peak=0 now
    while kill -0 "$pid" 2>/dev/null; do
        now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        [[ -n "$now" && "$now" -gt "$peak" ]] && peak=$now
        sleep 0.005
    done
    wait "$pid" || true
    echo "$peak"
}

# Cold start: from exec to the first frame drawn, read back and written (a PNG of one frame),
# best of five fresh starts with a new data folder each; the arguments name what is started.
cold_start_ms() {
    local best="" i start ms
    for i in 1 2 3 4 5; do
        rm -rf "$scratch/cold"
        start=$(date +%s%N)
        "${cores[@]}" "$bin/calcora" "$@" --screenshot "$scratch/first.png" --frames 1 \
            --data-dir "$scratch/cold" >/dev/null 2>&1
        ms=$(( ($(date +%s%N) - start) / 1000000 ))
        [[ -z "$best" || "$ms" -lt "$best" ]] && best=$ms
    done
    echo "$best"
}
if [[ "$soak" -eq 1 ]]; then
    soak_kb=$(peak_kb "${cores[@]}" "$bin/calcora" --mode time-attack --autoplay --replay \
        --frames $((20 * 60 * 60)) --seed 1 --data-dir "$scratch/soak")
    awk -v kb="$soak_kb" 'BEGIN { mb = kb * 1024 / 1e6
        printf "%-34s %9.1f MB %7s MB  %s (%.1f MiB)\n", "peak memory, 20-minute soak", mb, 125,
            (mb <= 125 ? "met" : "MISSED"), kb / 1024 }'
    exit 0
fi
cold_ms=$(cold_start_ms --mode story)
hub_cold_ms=$(cold_start_ms --scene NewUi)

# Cold start under an X server as a player sees it: from exec to the hub's first frame on the
# screen (scripts/first_frame.c watches the middle of the window), median of eleven fresh starts.
# "-" when Xvfb, a C compiler or the X headers are missing.
xvfb_cold_ms() {
    command -v Xvfb >/dev/null && command -v cc >/dev/null || { echo "-"; return; }
    cc -O2 "$(dirname "$0")/first_frame.c" -o "$scratch/first_frame" -lX11 2>/dev/null ||
        { echo "-"; return; }
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
    local server=$! display="" i samples=()
    for i in $(seq 100); do
        display=$(cat "$scratch/display" 2>/dev/null || true)
        [[ -n "$display" ]] && break
        sleep 0.05
    done
    if [[ -n "$display" ]]; then
        for i in $(seq 11); do
            rm -rf "$scratch/xcold"
            samples+=("$(DISPLAY=":$display" SDL_VIDEODRIVER=x11 "$scratch/first_frame" 940 520 40 40 \
                "${cores[@]}" "$bin/calcora" --frames 30 --data-dir "$scratch/xcold" 2>/dev/null ||
                true)")
        done
    fi
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    # A start that showed nothing ("none") or never ran leaves the row unmeasured.
    [[ ${#samples[@]} -eq 11 ]] && ! printf '%s\n' "${samples[@]}" | grep -qv '^[0-9.]*$' ||
        { echo "-"; return; }
    printf '%s\n' "${samples[@]}" | sort -g | sed -n 6p
}
xvfb_cold=$(xvfb_cold_ms)

# Frame times (Tick + Draw + glFinish, median and 99th percentile) and the tap-to-round time,
# one benchmark run each; counter FILE KEY reads a counter of its output.
bench() {
    "${cores[@]}" "$bin/bench_render_bench" --benchmark_filter="$1" --benchmark_format=json \
        >"$scratch/$2.json" 2>/dev/null
}
counter() { awk -F': ' -v key="\"$2\"" '$1 ~ key { sub(/,$/, "", $2); print $2 + 0; exit }' \
    "$scratch/$1.json"; }
bench 'BM_RenderGameSceneFrame/0' round
median_ms=$(counter round median_ms)
p99_ms=$(counter round p99_ms)
bench 'BM_RenderHubFrame/0' hub
hub_median_ms=$(counter hub median_ms)
hub_p99_ms=$(counter hub p99_ms)
bench 'BM_RenderHubFrame/1' glide
glide_median_ms=$(counter glide median_ms)
glide_p99_ms=$(counter glide p99_ms)
bench 'BM_RenderHubTapToRound' tap
tap_ms=$(counter tap median_ms)

# The shipped client's own frame times (--frame-stats: events, the bot, tick, draw and swap of
# each frame): a story round played by the bot, and the hub gliding from home to the game modes
# and back by taps, each glide followed by a look's pause. The first second (meshes and text
# made, the hub's opening) is left out. client_frames NAME ARGS... runs it; frame_figure NAME
# SCENE CAMERA FRACTION reads a percentile of the frames of SCENE (CAMERA: glide, still or any).
client_frames() {
    local name=$1
    shift
    "${cores[@]}" "$bin/calcora" "$@" --seed 1 --frame-stats "$scratch/$name.tsv" \
        --data-dir "$scratch/$name" >/dev/null 2>&1
}
frame_figure() {
    awk -F'\t' -v scene="$2" -v camera="$3" \
        'NR > 61 && $2 == scene && (camera == "any" || $3 == camera) { print $1 }' \
        "$scratch/$1.tsv" | sort -g |
        awk -v f="$4" '{ v[NR] = $1 } END { print (NR ? v[int(NR * f) + 1] : 0) }'
}
client_frames client_round --mode story --autoplay --frames 1200
client_round_median=$(frame_figure client_round GameScene any 0.5)
client_round_p99=$(frame_figure client_round GameScene any 0.99)
hub_taps=PlayButton,HomeButton,PlayButton,HomeButton,PlayButton,HomeButton,PlayButton,HomeButton
client_frames client_hub --taps "$hub_taps" --frames 900
client_hub_median=$(frame_figure client_hub NewUi any 0.5)
client_hub_p99=$(frame_figure client_hub NewUi any 0.99)
client_glide_median=$(frame_figure client_hub NewUi glide 0.5)
client_glide_p99=$(frame_figure client_hub NewUi glide 0.99)

# Peak memory: the windowed game over five seconds of a story round, and the headless runner.
# The window runs its frames and closes without a screenshot, whose read-back and PNG encoder
# are not the game's.
window_kb=$(peak_kb "${cores[@]}" "$bin/calcora" --mode story --frames 300 \
    --data-dir "$scratch/window")
hub_kb=$(peak_kb "${cores[@]}" "$bin/calcora" --scene NewUi --frames 300 --data-dir "$scratch/hubwin")
headless_kb=$(peak_kb "${cores[@]}" "$bin/calcora" --headless --mode story --frames 600 \
    --data-dir "$scratch/headless")

# The headless runner from the process's start to its end: a start with one frame (median of
# eleven) on a data folder of an earlier start, and on a new one each time (the store and the
# save files are made then, each write synced), with its peak memory; and a story stage 8 played
# by the bot (median of five, a new folder each) against the game time it played, its frames at
# 1/60 s (counted by --frame-stats in a run of its own, the same frames for the same seed).
# headless_wall_ms COUNT new|kept ARGS... prints the median milliseconds.
headless_wall_ms() {
    local runs=() i start count=$1 folder=$2
    shift 2
    rm -rf "$scratch/hwall"
    [[ "$folder" == kept ]] && "$bin/calcora" --headless "$@" --data-dir "$scratch/hwall" \
        >/dev/null 2>&1
    for ((i = 0; i < count; i++)); do
        [[ "$folder" == new ]] && rm -rf "$scratch/hwall"
        start=$(date +%s%N)
        "${cores[@]}" "$bin/calcora" --headless "$@" --data-dir "$scratch/hwall" >/dev/null 2>&1
        runs+=($(($(date +%s%N) - start)))
    done
    printf '%s\n' "${runs[@]}" | sort -n |
        awk '{ v[NR] = $1 } END { printf "%.1f", v[int((NR + 1) / 2)] / 1e6 }'
}
headless_start_ms=$(headless_wall_ms 11 kept --mode story --frames 1)
headless_first_ms=$(headless_wall_ms 11 new --mode story --frames 1)
headless_start_kb=$(peak_kb "${cores[@]}" "$bin/calcora" --headless --mode story --frames 1 \
    --data-dir "$scratch/hstart")
stage8=(--autoplay --stage 8 --seed 1)
stage8_ms=$(headless_wall_ms 5 new "${stage8[@]}")
"${cores[@]}" "$bin/calcora" --headless "${stage8[@]}" --frame-stats "$scratch/stage8.tsv" \
    --data-dir "$scratch/stage8" >/dev/null 2>&1
stage8_frames=$(($(wc -l <"$scratch/stage8.tsv") - 1))
stage8_speed=$(awk -v f="$stage8_frames" -v ms="$stage8_ms" 'BEGIN { printf "%.0f", f / 60 / (ms / 1000) }')

verdict() { awk -v v="$1" -v goal="$2" 'BEGIN { print (v <= goal) ? "met" : "MISSED" }'; }
# Memory is judged in decimal megabytes (10^6 bytes), the stricter reading of "MB"; the binary
# figure (MiB, what top and ps count in) is shown beside it.
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb * 1024 / 1e6 }'; }
mib() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

printf '%-34s %12s %10s  %s\n' "measure (llvmpipe, 2 cores, 1280x720)" value goal result
printf '%-34s %9s ms %7s ms  %s\n' "cold start to first frame" "$cold_ms" 300 "$(verdict "$cold_ms" 300)"
printf '%-34s %9.2f ms %7s ms  %s\n' "GameScene frame, median" "$median_ms" 8 "$(verdict "$median_ms" 8)"
printf '%-34s %9.2f ms %7s ms  %s\n' "GameScene frame, 99th percentile" "$p99_ms" 16 "$(verdict "$p99_ms" 16)"
printf '%-34s %9s ms %7s ms  %s\n' "hub: cold start to first frame" "$hub_cold_ms" 250 "$(verdict "$hub_cold_ms" 250)"
printf '%-34s %9s ms %7s ms  %s\n' "hub: cold start, Xvfb, median of 11" "$xvfb_cold" 200 \
    "$( [[ "$xvfb_cold" == "-" ]] && echo "not measured" || verdict "$xvfb_cold" 200)"
frame() { printf '%-34s %9.2f ms %7s ms  %s\n' "$1" "$2" "$3" "$(verdict "$2" "$3")"; }
frame "hub frame, median" "$hub_median_ms" 8
frame "hub frame, 99th percentile" "$hub_p99_ms" 12
frame "hub frame in a glide, median" "$glide_median_ms" 8
frame "hub frame in a glide, 99th pct" "$glide_p99_ms" 12
frame "hub: PLAY tap to round playing" "$tap_ms" 400
frame "client: round frame, median" "$client_round_median" 5
frame "client: round frame, 99th pct" "$client_round_p99" 8
frame "client: hub frame, median" "$client_hub_median" 5
frame "client: hub frame, 99th pct" "$client_hub_p99" 8
frame "client: hub glide frame, median" "$client_glide_median" 5
frame "client: hub glide frame, 99th pct" "$client_glide_p99" 12
memory() {
    printf '%-34s %9s MB %7s MB  %s (%s MiB)\n' "$1" "$(mb "$2")" "$3" \
        "$(verdict "$(mb "$2")" "$3")" "$(mib "$2")"
}
memory "peak memory, windowed game" "$window_kb" 130
memory "peak memory, windowed hub" "$hub_kb" 130
memory "peak memory, headless runner" "$headless_kb" 25
frame "headless: start + one frame" "$headless_start_ms" 25
frame "headless: first start + one frame" "$headless_first_ms" 25
memory "headless: start + one frame, peak" "$headless_start_kb" 22
printf '%-34s %9s x  %7s x   %s (%s frames in %s ms)\n' "headless: stage 8 by the bot" \
    "$stage8_speed" ">=3000" "$(awk -v v="$stage8_speed" 'BEGIN { print (v >= 3000) ? "met" : "MISSED" }')" \
    "$stage8_frames" "$stage8_ms"
