#!/usr/bin/env bash
# Frame times of the window on the ground storey with the clown in view, at each graphics quality
# level: the player stands in the corridor facing the clown (in ghost mode), the level is chosen
# in the settings menu's drop-down, game time is held so the clown stays put, and the screenshot
# run reports the medians of its frames (whole frame, render plan, GL submission). Runs on the
# software renderer under Xvfb; on a shared machine, compare runs made one after the other.
#   scripts/frame-log.sh [build dir] [frames]
set -euo pipefail
build=${1:-build}
frames=${2:-150}
bin="$build/lastballoon"
[ -x "$bin" ] || { echo "frame-log: no $bin (build the lastballoon target first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in 0 1 2; do
    cat > "$work/view.json" <<JSON
{"name": "the clown in the corridor, in view", "scene": "House", "seed": 7, "steps": [
 {"do": "pref", "key": "DesktopControlsHelpSeen", "value": 1},
 {"do": "wait", "until": {"expect": "active", "object": "SkipButton", "equals": true}, "seconds": 30},
 {"do": "press", "object": "SkipButton"},
 {"do": "wait", "until": {"expect": "field", "object": "Player", "component": "MobileFirstPersonController", "field": "enabled", "equals": true}, "seconds": 30},
 {"do": "press", "object": "ButtonPause"},
 {"do": "press", "object": "ButtonSettings"},
 {"do": "dropdown", "object": "QualityDropdown", "value": $level},
 {"do": "press", "object": "ButtonCloseSettings"},
 {"do": "press", "object": "ButtonResume"},
 {"do": "set", "object": "Clown", "component": "Enemy", "field": "ghostMode", "value": true},
 {"do": "place", "object": "Player", "position": [0, 0.95, -4], "yaw": 0},
 {"do": "show", "object": "Clown"},
 {"do": "place", "object": "Clown", "position": [0, 0, 2], "yaw": 180},
 {"do": "wait", "frames": 2},
 {"do": "timescale", "value": 0}]}
JSON
    rm -rf "$work/data"
    out=$(LIBGL_ALWAYS_SOFTWARE=1 ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1280x720x24" \
        "$bin" --scenario "$work/view.json" --data-dir "$work/data" --size 1280x720 --frames "$frames" \
        --screenshot "$work/level$level.png" 2>&1 | grep '^Screenshot:' || true)
    [ -n "$out" ] || { echo "frame-log: level $level did not render" >&2; exit 1; }
    frame=$(sed -n 's/.*frame \([0-9.]*\) ms.*/\1/p' <<<"$out")
    echo "quality $level: $(awk -v f="$frame" 'BEGIN { printf "%.1f fps", 1000 / f }'); ${out#*medians per frame: }"
    [ -z "${FRAME_LOG_KEEP:-}" ] || cp "$work/level$level.png" "${FRAME_LOG_KEEP}-level$level.png"
done
