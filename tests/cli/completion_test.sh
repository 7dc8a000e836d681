#!/usr/bin/env bash
# The bash completion of offdesign-cli as a shell runs it at a Tab: every option that a command's
# --help lists is offered, and so is every --format it lists; each option and operand offers the
# files it takes.
#     completion_test.sh COMPLETION_SCRIPT OFFDESIGN_CLI
set -uo pipefail
completion=$1
tool=$2
source "$completion"
failures=0

# The words offered for the command line "$1" (completed at its end; a trailing blank starts a
# new word), one a line.
offered() {
    read -r -a COMP_WORDS <<<"$1"
    [[ $1 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _offdesign_cli 2>/dev/null
    printf '%s\n' "${COMPREPLY[@]}"
}

# expect LINE WORD...: each word is among those offered for LINE.
expect() {
    local line=$1 word list
    shift
    list=$(offered "$line")
    for word in "$@"; do
        if ! grep -qxF -- "$word" <<<"$list"; then
            echo "«$line»: «$word» is not offered (offered: $(tr '\n' ' ' <<<"$list"))"
            failures=$((failures + 1))
        fi
    done
}

# refuse LINE WORD...: none of the words is offered for LINE.
refuse() {
    local line=$1 word list
    shift
    list=$(offered "$line")
    for word in "$@"; do
        if grep -qxF -- "$word" <<<"$list"; then
            echo "«$line»: «$word» is offered, and should not be"
            failures=$((failures + 1))
        fi
    done
}

expect "offdesign-cli " calc sweep diagnose report import example steam --help --version
for command in calc sweep diagnose report import example; do
    help=$("$tool" "$command" --help)
    mapfile -t options < <(grep -oE '^ +--?[a-z][a-z-]*' <<<"$help" | tr -d ' ' | sort -u)
    expect "offdesign-cli $command -" "${options[@]}"
    mapfile -t formats < <(grep -oE '^ +--format [a-z]+' <<<"$help" | awk '{print $2}' | sort -u)
    if ((${#formats[@]})); then
        expect "offdesign-cli $command --example 1 --format " "${formats[@]}"
        expect "offdesign-cli $command --example 1 --format=" "${formats[@]}"
    fi
done
expect "offdesign-cli calc --sheet " main additional input
expect "offdesign-cli sweep --example 1 --hold " inlet exit
expect "offdesign-cli steam wsp" wspPHS wspHPS wspKINVISPH
expect "offdesign-cli steam state --" --p --T --h --s

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
mkdir machine
touch a.iqx b.rpd c.csv d.pdf e.rqx notes.txt
expect "offdesign-cli calc " a.iqx machine
refuse "offdesign-cli calc " b.rpd c.csv notes.txt
expect "offdesign-cli import " b.rpd
refuse "offdesign-cli import " a.iqx
expect "offdesign-cli diagnose a.iqx --measurements " c.csv machine
expect "offdesign-cli diagnose a.iqx --measurements=" c.csv
refuse "offdesign-cli diagnose a.iqx --measurements " a.iqx
expect "offdesign-cli report --example 1 -o " d.pdf
expect "offdesign-cli calc --example 1 -o " e.rqx
expect "offdesign-cli example 1 -o " a.iqx
expect "offdesign-cli sweep --example 1 --svg " machine
refuse "offdesign-cli sweep --example 1 --svg " a.iqx

if ((failures)); then
    echo "$failures completion(s) wrong"
    exit 1
fi
echo "every option, format and file type completes"
