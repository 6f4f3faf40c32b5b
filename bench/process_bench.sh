#!/usr/bin/env bash
# zorvane-cli as a whole process beside its references, in the same run: start-up beside
# /bin/true, a long --count beside a short one, the lines of 10,000 years beside cat of the same
# bytes, and two cores beside one. Each figure is the median over ROUNDS rounds of the ratio of
# the medians of RUNS runs each, the commands of a round run one after the other by hyperfine,
# so that a busy machine slows both sides alike. Given a second zorvane-cli (an earlier build),
# each figure is measured for both in the same rounds.
#
#   bench/process_bench.sh [-r ROUNDS] [-n RUNS] ZORVANE_CLI [EARLIER_ZORVANE_CLI]
set -euo pipefail

rounds=9
runs=15
while getopts r:n: option; do
  case $option in
    r) rounds=$OPTARG ;;
    n) runs=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-r ROUNDS] [-n RUNS] ZORVANE_CLI [EARLIER_ZORVANE_CLI]" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "$0 needs hyperfine (scripts/install-deps)" >&2; exit 2; }
programs=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
key=(--key 3A5F00C29B17E4D8)

# The median of the numbers on standard input.
median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# Runs the commands (one argument each) `rounds` times and leaves in $work/medians.N the
# median seconds of command N in each round, a line a round.
measure() {
  rm -f "$work"/medians.*
  for ((round = 0; round < rounds; ++round)); do
    hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$work/round.json" "$@" \
      >/dev/null 2>"$work/warnings"
    grep -o '"median": *[0-9.e+-]*' "$work/round.json" |
      awk -v dir="$work" '{sub(/.*: */, ""); print >> (dir "/medians." (NR - 1))}'
  done
}

# Prints a figure: command N against command M of the last measure(), as the median of their
# ratios in each round, beside the mark it should keep, if any.
figure() {
  local name=$1 n=$2 m=$3 mark=${4:-}
  local a b ratio
  a=$(median <"$work/medians.$n")
  b=$(median <"$work/medians.$m")
  ratio=$(paste "$work/medians.$n" "$work/medians.$m" | awk '{print $1 / $2}' | median)
  printf '%-44s %9.3f ms  %9.3f ms  %6.2f  %s\n' "$name" \
    "$(awk -v v="$a" 'BEGIN {print v * 1000}')" "$(awk -v v="$b" 'BEGIN {print v * 1000}')" \
    "$ratio" "${mark:+(mark $mark)}"
}

for i in "${!programs[@]}"; do echo "program $((i + 1)): ${programs[i]}"; done
printf '%-44s %12s  %12s  %6s\n' "figure (program: command / reference)" "command" "reference" "ratio"

# Start-up: --version and a one-year --count beside /bin/true.
commands=(/bin/true)
for p in "${programs[@]}"; do
  commands+=("$p --version" "$p find ${key[*]} --year 2024 --count BAG")
done
measure "${commands[@]}"
for i in "${!programs[@]}"; do
  figure "$((i + 1)): --version / true" $((1 + 2 * i)) 0 "<= 1.3"
  figure "$((i + 1)): --year 2024 --count / true" $((2 + 2 * i)) 0 "<= 1.6"
done

# 10,000 years counted beside 128.
commands=()
for p in "${programs[@]}"; do
  commands+=("$p find ${key[*]} --years 0-9999 --count BAG" "$p find ${key[*]} --years 0-127 --count BAG")
done
measure "${commands[@]}"
for i in "${!programs[@]}"; do
  figure "$((i + 1)): --count 0-9999 / 0-127" $((2 * i)) $((2 * i + 1)) "<= 1.5"
done

# The lines of 10,000 years to /dev/null beside cat of the same bytes, in every format.
for format in text iso csv json; do
  "${programs[0]}" find "${key[@]}" --years 0-9999 --format "$format" BAG >"$work/lines.$format"
  commands=("cat $work/lines.$format")
  for p in "${programs[@]}"; do
    commands+=("$p find ${key[*]} --years 0-9999 --format $format BAG")
  done
  measure "${commands[@]}"
  for i in "${!programs[@]}"; do
    figure "$((i + 1)): --format $format 0-9999 / cat" $((1 + i)) 0 "<= 1.3"
  done
done

# Two cores beside one, for the whole process, and beside them the same for a process that only
# computes for about as long (bench/two_core_ceiling.cpp, built beside the benchmarks): on a
# virtual machine whose host hands a woken second processor over late, or packs short-lived
# threads onto one, that ceiling is what any program of this length can have.
if [ "$(nproc)" -ge 2 ] && command -v taskset >/dev/null; then
  commands=()
  for p in "${programs[@]}"; do
    commands+=("taskset -c 0 $p find ${key[*]} --years 0-1279 --count BAG"
      "taskset -c 0,1 $p find ${key[*]} --years 0-1279 --count BAG")
  done
  ceiling=$(dirname "${programs[0]}")/../bench/zorvane_two_core_ceiling
  [ -x "$ceiling" ] && commands+=("taskset -c 0 $ceiling 1" "taskset -c 0,1 $ceiling 2")
  measure "${commands[@]}"
  for i in "${!programs[@]}"; do
    figure "$((i + 1)): 0-1279 --count one core / two" $((2 * i)) $((2 * i + 1)) ">= 1.7"
  done
  if [ -x "$ceiling" ]; then
    n=$((2 * ${#programs[@]}))
    figure "ceiling: computing alone, one core / two" "$n" $((n + 1))
  fi
fi
