# bash completion for vaultrix-cli
# The commands and their options are read from the tool's own help, so they are always those of
# the copy that runs.

_vaultrix_cli() {
    local cur prev words cword
    _init_completion || return

    if ((cword == 1)); then
        local commands
        commands=$(LC_ALL=C "$1" --help 2>/dev/null | awk '/^  [a-z]/ { print $1 }')
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    if ((cword == 2)) && [[ ${words[1]} == section ]]; then
        COMPREPLY=($(compgen -W "add rename rm" -- "$cur"))
        return
    fi

    case $prev in
        --alg)
            COMPREPLY=($(compgen -W "rc rd bf ds gst sj tea tf" -- "$cur"))
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W "txt xml html csv" -- "$cur"))
            return
            ;;
        --field)
            COMPREPLY=($(compgen -W "account login password web email comment" -- "$cur"))
            return
            ;;
        --title)
            compopt -o nospace
            COMPREPLY=($(compgen -W "account= login= password= web= email= comment=" -- "$cur"))
            return
            ;;
        --weak)
            COMPREPLY=($(compgen -W "0 1 2 3 4" -- "$cur"))
            return
            ;;
        --map)
            return
            ;;
        --base | --pwned | -o | --output)
            _filedir
            return
            ;;
    esac

    local help
    help=$(LC_ALL=C "$1" "${words[1]}" --help 2>/dev/null)
    # Any other option shown with a value (--login <TEXT>) takes free text.
    [[ $prev == --* && $help == *"$prev <"* ]] && return

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$(_parse_help - <<<"$help")" -- "$cur"))
        return
    fi
    _filedir
} &&
    complete -F _vaultrix_cli vaultrix-cli
