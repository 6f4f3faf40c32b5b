# fish completion for zorvane-cli

set -l commands key code find
complete -c zorvane-cli -f
complete -c zorvane-cli -n "not __fish_seen_subcommand_from $commands" -a key -d 'The key of a pass phrase'
complete -c zorvane-cli -n "not __fish_seen_subcommand_from $commands" -a code -d 'The timecode of each minute'
complete -c zorvane-cli -n "not __fish_seen_subcommand_from $commands" -a find -d 'Every minute whose timecode is a triad'
complete -c zorvane-cli -s h -l help -d 'Print the usage'
complete -c zorvane-cli -n "not __fish_seen_subcommand_from $commands" -s V -l version -d 'Print the version'

# code and find: the key, and how each result is written.
complete -c zorvane-cli -n "__fish_seen_subcommand_from code find" -l key -x -a - -d '16 hexadecimal digits, or - to read them'
complete -c zorvane-cli -n "__fish_seen_subcommand_from code find" -l pass-phrase -x -a - -d 'The pass phrase, or - to read it'
complete -c zorvane-cli -n "__fish_seen_subcommand_from code find" -l format -x -a 'text iso csv json' -d 'How each result is written'

complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l year -x -d 'One year, 0-9999'
complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l years -x -d 'Years FIRST-LAST'
complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l from -x -d 'The first minute, YYYY-MM-DDTHH:MM'
complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l to -x -d 'The last minute, YYYY-MM-DDTHH:MM'
complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l months -x -d 'Months FIRST-LAST, 1-12'
complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l hours -x -d 'Hours FIRST-LAST, 0-23'
complete -c zorvane-cli -n "__fish_seen_subcommand_from find" -l count -d 'Print only the number of minutes'
