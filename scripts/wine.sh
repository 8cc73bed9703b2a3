#!/usr/bin/env bash
# The 64-bit Wine loader, started with the same address space layout every time.
# This kernel puts a program's heap anywhere in the gigabyte after its image, and
# the loader's image sits at 0x7d000000: now and then the heap lands on 0x7ffe0000,
# the page every Windows process needs for its shared user data, and the loader ends
# at once with status 1 and, under WINEDEBUG=-all, without a word ("failed to map the
# shared user data"). Without the randomisation the heap stays just after the loader.
# Every program a Wine program starts inherits the setting.
# Wine alone gets the locale of env.sh as its LC_ALL, and LOCPATH the folder of the
# copy wine-prefix.sh made of it where the machine has none.
exec env LC_ALL="$WORKBENCH_WINE_LOCALE" ${WORKBENCH_LOCPATH:+"LOCPATH=$WORKBENCH_LOCPATH"} \
  setarch x86_64 --addr-no-randomize /usr/lib/wine/wine64 "$@"
