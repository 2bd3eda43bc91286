#!/bin/sh
# Runs a program and checks its exit status and that its error output says what is expected.
# Usage: expect-exit.sh STATUS TEXT PROGRAM [ARGUMENT...]
# The program's standard output goes to $EXPECT_STDOUT (default /dev/null).
want=$1 text=$2
shift 2
err=$("$@" 2>&1 >"${EXPECT_STDOUT:-/dev/null}")
got=$?
[ "$got" -eq "$want" ] || { echo "exit status $got, not $want: $*"; echo "$err"; exit 1; }
case $err in *"$text"*) ;; *) echo "error output does not say \"$text\": $*"; echo "$err"; exit 1 ;; esac
