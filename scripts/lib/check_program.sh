#!/usr/bin/env bash
# Fails unless the program is self-contained and has ASLR and DEP switched on.
set -euo pipefail
source "$(dirname "$0")/common.sh"

SYSTEM_DLLS='advapi32|bcrypt|comctl32|crypt32|gdi32|gdiplus|imm32|iphlpapi|kernel32|msimg32|msvcrt|ole32|oleaut32'
SYSTEM_DLLS+='|shell32|shlwapi|user32|version|winmm|ws2_32'

headers=$(x86_64-w64-mingw32-objdump -p "$1")
foreign=$(sed -n 's/.*DLL Name: //p' <<<"$headers" | grep -viE "^($SYSTEM_DLLS)\.dll$" || true)
[[ -z $foreign ]] || die "$1 imports $foreign"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
  grep -q "$flag" <<<"$headers" || die "$1 lacks $flag"
done
