#!/usr/bin/env bash
# The close benchmark against the stand-in: the real program, 0, 1, 5 and 10 merges.
exec bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/bench-under-wine.sh" close_after_merges_bench "$@"
