#!/bin/sh
# Runs a fuzz harness: run_harness.sh OUT HARNESS ARGS... keeps the harness's output in OUT.log
# and prints the number of inputs it executed, which it also keeps in OUT.executions; the whole
# output follows when the harness fails.
out=$1
shift
"$@" -print_final_stats=1 >"$out.log" 2>&1
rc=$?
units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out.log")
echo "$(basename "$out"): ${units:-no} executions" | tee "$out.executions"
[ "$rc" -eq 0 ] || cat "$out.log"
exit "$rc"
