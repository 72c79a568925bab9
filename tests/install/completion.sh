#!/usr/bin/env bash
# Sources the completion script in bash, as bash-completion would, and completes the way a person
# pressing Tab would.
# Usage: completion.sh COMPLETION_SCRIPT CLI_DIR
set -uo pipefail
script=$1
export PATH="$2:$PATH"
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion
# shellcheck disable=SC1090
source "$script"

# Completes the command line in $1 (the cursor at its end) and prints the candidates, sorted.
complete_line() {
    local line=$1
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _vaultrix_cli vaultrix-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd' '
}

failed=0
expect() {
    local got
    got=$(complete_line "$1")
    if [[ "$got" != "$2" ]]; then
        echo "'$1<Tab>' gave '$got', expected '$2'" >&2
        failed=1
    fi
}
expect "vaultrix-cli " "--help --version add analyze attach clip convert detach edit export generate import import-csv info ls mv new passwd rm search section show sync"
expect "vaultrix-cli s" "search section show sync"
expect "vaultrix-cli section r" "rename rm"
expect "vaultrix-cli clip base.dat Почта Яндекс --field l" "login"
expect "vaultrix-cli analyze base.dat --weak " "0 1 2 3 4"
expect "vaultrix-cli edit base.dat Почта Яндекс --ti" "--title"
expect "vaultrix-cli ls --pa" "--password-stdin"
expect "vaultrix-cli show base.dat --sh" "--show-password"
expect "vaultrix-cli new base.dat --alg t" "tea tf"
expect "vaultrix-cli export base.dat --format " "csv html txt xml"
exit $failed
