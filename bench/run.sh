#!/usr/bin/env bash
# Runs every benchmark once, side by side with its peers, and prints the
# medians of the repetitions: the figures to quote as ratios from one run.
#
#   bench/run.sh [build directory] [repetitions]
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
# The C currency peer formats in en_US.
pellix_need_locales en_US.UTF-8
build=${1:-build}
repetitions=${2:-5}
export QT_QPA_PLATFORM=offscreen
for program in number_format_bench number_reading_bench date_time_reading_bench field_bench \
               editing_bench paste_bench field_paint_bench widget_bench delegate_bench \
               form_load_bench startup_bench; do
  echo "== $program"
  "$build/bench/$program" --benchmark_repetitions="$repetitions" \
    --benchmark_min_warmup_time=0.1 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_median|KB_per_control|^ *[|"]|^text|read as' || true
done
