#!/usr/bin/env bash
# Instructions per call of the functions a benchmark times, counted by
# callgrind: steadier than times on a shared machine, and blind to the
# binary's code layout. Each function named (its whole qualified name,
# without parameters) is charged everything it runs, callees included, over
# the calls it gets from anywhere; a benchmark whose iteration makes several
# calls sums them. Each benchmark runs for a second of the slowed-down
# process, so that the first calls' loading (fonts, locale data) weighs
# little in the mean.
#
#   bench/instructions.sh build/bench/number_format_bench '^PellixFormatCurrency$' \
#       'pellix::FormatCurrency'
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
pellix_need_packages valgrind python3
program=$1 filter=$2
shift 2
export QT_QPA_PLATFORM=offscreen
out=$(mktemp)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$program" \
  --benchmark_filter="$filter" --benchmark_min_time=1 >/dev/null 2>&1
callgrind_annotate --inclusive=yes --tree=caller --threshold=100 "$out" 2>/dev/null |
  python3 -c '
import re, sys

# The function of a callgrind entry, "file:name(parameters) [object]", is
# matched by its whole name: "snprintf" is not "__vsnprintf_internal", and
# "QLineEdit::setText" not "QLineEdit::setTextMargins"; a name given with the
# start of its parameters picks one overload ("QWidget::render(QPaintDevice").
# An entry marked as a
# recursive call (name'"'"'2) is already inside the outer call'"'"'s cost.
def named(entry, name):
    function = entry.split(" [", 1)[0]
    function = function.split(":", 1)[1] if re.match(r"[^:]*:(?!:)", function) else function
    if re.search(r"'"'"'\d+$", function):
        return False
    if "(" in name:
        return function.startswith(name)
    return function == name or any(function.startswith(name + tail) for tail in ("(", "[abi:", "@"))

names = sys.argv[1:]
lines = sys.stdin.read().split("\n")
total = 0.0
for name in names:
    cost = calls = 0
    for i, line in enumerate(lines):
        if "*  " in line and named(line.split("*  ", 1)[1], name):
            j = i - 1
            while j >= 0 and re.search(r"%\)\s+< ", lines[j]):
                m = re.match(r"\s*([\d,]+).*\((\d[\d,]*)x\)", lines[j])
                if m:
                    cost += int(m.group(1).replace(",", ""))
                    calls += int(m.group(2).replace(",", ""))
                j -= 1
    if calls == 0:
        sys.exit("no calls of " + name)
    print(f"  {name}: {cost / calls:.0f} per call ({calls} calls)")
    total += cost / calls
print(f"{total:.0f} instructions per iteration")
' "$@"
