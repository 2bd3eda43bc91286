#!/bin/sh
# Checks that every option a program's --help lists is in the program's table in README.md and
# in its manual page, so that the three never drift apart.
# Usage: options-documented.sh PROGRAM README HEADING MANUAL
# HEADING is the README line that opens the program's section; the section ends at the next
# heading.
program=$1 readme=$2 heading=$3 manual=$4
options=$("$program" --help | grep -oE '^ +(-[a-z],)?--[a-z][a-z-]*' | sed 's/.*--/--/' | sort -u)
[ -n "$options" ] || { echo "$program --help lists no options"; exit 1; }
section=$(awk -v h="$heading" '$0 == h { on = 1; next } on && /^#/ { exit } on' "$readme")
[ -n "$section" ] || { echo "no section \"$heading\" in $readme"; exit 1; }
missing=0
for option in $options; do
    # A table row naming the option, not merely a longer one (--level beside --levels).
    if ! printf '%s\n' "$section" | grep -qE "^\|.*$option([^a-z-]|\$)"; then
        echo "$option: not in the options table under \"$heading\" in $readme"
        missing=1
    fi
    # The manual writes each hyphen as \-.
    escaped=$(printf '%s' "$option" | sed 's/-/\\-/g')
    if ! grep -qF -- "$escaped" "$manual"; then
        echo "$option: not in $manual"
        missing=1
    fi
done
exit $missing
