#!/usr/bin/env bash
# zorvane-cli's sequences, batches and spans of codes timed as whole processes with hyperfine,
# each beside what it is measured against in the same run: ZORVANE_CLI [RUNS].
#   a two-triad sequence over years 0-9999 beside one triad (both --count);
#   10,000 one-triad queries of a batch over a year beside one such query (both --count);
#   the codes of a year's minutes to /dev/null in iso, in minutes a second.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=$(realpath "$1")
runs=${2:-100}
scripts/install-deps hyperfine
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
key=3A5F00C29B17E4D8
# Every triad in turn, 10,000 lines.
consonants=BCDFGHJKLMNPRTVWXZ vowels=AEIOUY
for ((i = 0; i < 10000; i++)); do
  n=$((i % 1944))
  echo "${consonants:n/108:1}${vowels:n/18%6:1}${consonants:n%18:1}"
done >"$work/queries"

compare() {
  hyperfine -N --warmup 10 --runs "$runs" --export-json "$work/times.json" "$1" "$2" >/dev/null 2>&1
  python3 - "$work/times.json" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
for r in results:
    print(f"  {r['median'] * 1000:8.2f} ms median  {r['command']}")
print(f"  ratio of medians: {results[1]['median'] / results[0]['median']:.2f}")
PY
}

echo "A two-triad sequence beside one triad, years 0-9999:"
compare "$cli find --key $key --years 0-9999 --count BAG" \
  "$cli find --key $key --years 0-9999 --count BAG +7 TOK"
echo "10,000 batch queries beside one query, a year:"
compare "$cli find --key $key --year 2026 --count BAG" \
  "$cli find --key $key --year 2026 --count --batch $work/queries"
echo "code's minutes of a year to /dev/null in iso:"
hyperfine -N --warmup 3 --runs "$runs" --output null --export-json "$work/code.json" \
  "$cli code --key $key --from 2026-01-01 --to 2026-12-31 --format iso" >/dev/null 2>&1
python3 - "$work/code.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"][0]
print(f"  {r['median'] * 1000:8.2f} ms median, {525600 / r['median'] / 1e6:.1f} million minutes a second")
PY
