#!/usr/bin/env bash
# Runs the same commands through two builds of zorvane-cli, the Linux one and the Windows one
# under Wine, and fails unless standard output, standard error and exit status agree byte for
# byte: LINUX_CLI WINDOWS_CLI WINE PREFIX. Its files live in a folder of its own, so that two
# runs at once cannot mix them.
set -uo pipefail
linux=$(realpath "$1") windows=$(realpath "$2") wine=$3
export WINEPREFIX=$4 WINEDEBUG=-all LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The files that commands name are read from here, by names relative to it.
cd "$work" || exit 1
printf '0123456789abcdef\r\nnot this line\n' >key
printf 'Stra\xc3\x9fe \xd0\xbf\xd0\xb0\xd1\x80\xd0\xbe\xd0\xbb\xd1\x8c\n' >phrase
printf '# queries\r\nKAJ +7 GEC\r\n\nBAG\nSOT\n  kaj +5..10 GEC +1..3 BAG\n+5 BAG\nBAG +0 TOK\nTOK\n' >queries
chmod 600 key phrase

commands=(
  ''
  'key blue harbour lantern'
  'key Très bien déjà'
  'key 日本語のパスフレーズ'
  'key -- --bogus'
  'key Y+w -JE'
  'key -MySecret-Phrase'
  'code --key 0000000000000000 2014-01-05T13:07 2100-02-29T00:00'
  'code --pass-phrase Straße --format json 2026-01-02T12:34'
  'code --pass-phrase= My Secret Words'
  'find --key 0123456789ABCDEF --year 2014 --months 1 bag'
  'find --pass-phrase Ωmega --years 0-300 --months 2 --hours 22-3 --format csv TOK'
  'find --key 0123456789ABCDEF --from 2015-12-30T12:00 --to 2016-01-02T00:00 --format iso BAG'
  'find --key 0123456789ABCDEF --years 1990-2030 --count KIV'
  'find --pass-phrase -h --year 2014 --months 1 --count BAG'
  'find --key 0000000000000000 --months 2 --year 2014 KEV'
  'find --key 0000000000000000 --year 10000 BAG'
  'find --key 0000000000000000 --years 0-4294967296 BAG'
  'find --key 0000000000000000 --k'$'\x1b''x BAG'
  'find --key 0000000000000000 --fromat csv BAG'
  'find -k 0123456789ABCDEF -y 2014 KAJ +7 GEC'
  'find -k 0123456789ABCDEF -y2014 -f iso KAJ +5..10 GEC'
  'find -k 0123456789ABCDEF --years 1990-2110 --months 2-3 --hours 22-2 -f csv KAJ +1..120 GEC'
  'find -k 0123456789ABCDEF --years 0-9999 -c BAG +7 TOK'
  'find -k 0123456789ABCDEF --years 2096-2104 --months 2 -f json KAJ +1..3000 GEC +1..600 BAG'
  'find -k 0123456789ABCDEF --from 2099-12-31 --to 2100-03-01 --weekdays mon-sun -f json BAG'
  'find -k 0123456789ABCDEF --from 1900-02-25 --to 1900-03-04 --hours 22-1 --weekdays fri-mon -f iso BAG +1..3000 TOK'
  'find -k 0123456789ABCDEF -y 2015 --weekdays sat,sun -m 12 TOK'
  'code -k 0123456789ABCDEF --from 2100-02-28T23:50 --to 2100-03-01T00:10'
  'code -k 0123456789ABCDEF --from 2026-01-05 --to 2026-01-11 --hours 9-9 --weekdays mon,fri -f csv'
  'code -k 0123456789ABCDEF --from 2014-01-05 --to 2014-01-05 -f json'
  'code -k 0123456789ABCDEF -f iso 2014-01-05T13:07 2014-01-06'
  'code --key-file key 2014-01-05T13:07'
  'code --pass-phrase-file phrase -f iso 2014-01-05T13:07'
  'find --key-file key -y 2014 --batch queries'
  'find --key-file key -y 2014 -c --batch queries'
  'find --key-file key -y 2014 -m 1-2 -f csv --batch queries'
  'find --key-file key -y 2014 -m 1 -f json --batch queries'
  'find --key-file missing BAG'
  'find --key 0123456789ABCDEF SOT'
  'find --key 0123456789ABCDEF BAG +5 TYQ'
  'find -k 0123456789ABCDEF BAG +0 TOK'
  'find -k 0123456789ABCDEF --weekdays monday BAG'
  'key пароль'
  'code -p 日本🙂 2014-01-05T13:07'
  'secret-in-the-wrong-place'
  'fnd'
  '--version'
  '--help'
)
inputs=('pass phrase from a pipe, Übermut' '0123456789abcdef')

failed=0
# One run of each build: standard input from $stdin, or closed with $close_input; standard
# output to a file, or to a pipe closed at once with $close_output.
compare() {
  local label=$1
  shift
  local side program
  # From a file, not a pipe: a program that reads none of it must not make the writer fail.
  printf '%s\n' "$stdin" >"$work/in"
  for side in linux windows; do
    if [ $side = linux ]; then program=("$linux"); else program=("$wine" "$windows"); fi
    if [ "${close_input:-}" ]; then
      "${program[@]}" "$@" <&- >"$work/$side.out" 2>"$work/$side.err"
      echo "status $?" >>"$work/$side.out"
    elif [ "${close_output:-}" ]; then
      # A reader gone before the first line, with SIGPIPE ignored as Windows has none.
      (trap '' PIPE; "${program[@]}" "$@" <"$work/in" 2>"$work/$side.err" | true
       echo "status ${PIPESTATUS[0]}" >"$work/$side.out")
    else
      "${program[@]}" "$@" <"$work/in" >"$work/$side.out" 2>"$work/$side.err"
      echo "status $?" >>"$work/$side.out"
    fi
  done
  if ! cmp -s "$work/linux.out" "$work/windows.out" || ! cmp -s "$work/linux.err" "$work/windows.err"; then
    echo "differs: $label"
    diff <(cat "$work/linux.out" "$work/linux.err") <(cat "$work/windows.out" "$work/windows.err") | head -5
    failed=1
  fi
}
stdin=''
for command in "${commands[@]}"; do
  read -ra words <<<"$command"
  compare "$command" "${words[@]}"
done
for stdin in "${inputs[@]}"; do
  compare "key - with input '$stdin'" key -
  compare "code --key - with input '$stdin'" code --key - 2014-01-05T13:07
done
stdin=$(cat queries)
for format in text iso csv json; do
  compare "a batch on standard input in $format" find -k 0123456789ABCDEF -y 2014 -m 1-3 \
    --weekdays mon-fri -f "$format" --batch -
done
stdin=''
close_output=1 compare "find with its output closed" find --key 3A5F00C29B17E4D8 --years 0-9999 BAG
close_input=1 compare "key with its input closed" key
close_input=1 compare "code with its input closed" code --key - 2014-01-05T13:07
[ $failed -eq 0 ] && echo "zorvane-cli: the Linux and Windows builds agree on $((${#commands[@]} + 7)) commands and $((2 * ${#inputs[@]})) inputs"
exit $failed
