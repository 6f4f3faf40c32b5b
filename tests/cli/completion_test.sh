#!/usr/bin/env bash
# zorvane-cli's completions, as the build makes them from the option table: bash completes
# commands, each command's own options, --format's and --weekdays' values (also after '=' and
# after a short form) and the files of --batch; zsh reads its file without a syntax error; fish
# reads its file and completes --format's values, each command's options and --batch's files. COMPLETION_DIR. A shell that is not installed is skipped; with none, the
# test is skipped (status 77).
set -uo pipefail
dir=$1
ran=0 failed=0
# A folder with one file, for the options that take a file's name.
files=$(mktemp -d)
trap 'rm -rf "$files"' EXIT
touch "$files/queries.txt"

if [ -r /usr/share/bash-completion/bash_completion ]; then
  ran=1
  # Offers for a command line as typed, the last word being completed.
  offers() {
    bash -c '
      source /usr/share/bash-completion/bash_completion
      source "$1/zorvane-cli"
      COMP_LINE=$2 COMP_POINT=${#2}
      read -ra COMP_WORDS <<<"$COMP_LINE"
      [[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
      COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
      _zorvane_cli zorvane-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
      echo "${COMPREPLY[*]}"' _ "$dir" "$1"
  }
  expect() {
    local got
    got=$(offers "$1")
    if [ "$got" != "$2" ]; then
      echo "bash: '$1' offers '$got', not '$2'"
      failed=1
    fi
  }
  expect 'zorvane-cli fi' 'find'
  expect 'zorvane-cli find --format ' 'text iso csv json'
  expect 'zorvane-cli find --format=' 'text iso csv json'
  expect 'zorvane-cli code --format=j' 'json'
  expect 'zorvane-cli find --co' '--count'
  expect 'zorvane-cli find --key ' '-'
  expect 'zorvane-cli find --pass-phrase=' '-'
  expect 'zorvane-cli find --year ' ''
  expect 'zorvane-cli code --' '--key --pass-phrase --key-file --pass-phrase-file --from --to --hours --weekdays --format -- --help --version'
  expect 'zorvane-cli find -f ' 'text iso csv json'
  expect 'zorvane-cli find --weekdays s' 'sat sun sat,sun'
  expect 'zorvane-cli find -y ' ''
  (cd "$files" && expect 'zorvane-cli find --batch q' 'queries.txt') || failed=1
  expect 'zorvane-cli code --y' ''
  expect 'zorvane-cli key --' '-- --help --version'
  expect 'zorvane-cli key my --' ''
fi
if command -v zsh >/dev/null; then
  ran=1
  zsh -n "$dir/_zorvane-cli" || failed=1
fi
if command -v fish >/dev/null; then
  ran=1
  fish -n "$dir/zorvane-cli.fish" || failed=1
  got=$(fish -c "source $dir/zorvane-cli.fish; complete -C 'zorvane-cli find --format='" | cut -f1 | sort | tr '\n' ' ')
  if [ "$got" != "--format=csv --format=iso --format=json --format=text " ]; then
    echo "fish: --format= offers '$got'"
    failed=1
  fi
  got=$(fish -c "source $dir/zorvane-cli.fish; complete -C 'zorvane-cli code --'" | cut -f1 | sort | tr '\n' ' ')
  if [ "$got" != "--format --from --help --hours --key --key-file --pass-phrase --pass-phrase-file --to --version --weekdays " ]; then
    echo "fish: code -- offers '$got'"
    failed=1
  fi
  got=$(cd "$files" && fish -c "source $dir/zorvane-cli.fish; complete -C 'zorvane-cli find --batch '" | cut -f1 | tr '\n' ' ')
  if [ "$got" != "queries.txt " ]; then
    echo "fish: --batch offers '$got'"
    failed=1
  fi
fi
[ $ran -eq 1 ] || exit 77
[ $failed -eq 0 ] && echo "the completions complete"
exit $failed
