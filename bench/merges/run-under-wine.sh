#!/usr/bin/env bash
# The merge benchmark against the stand-in: 30 and 100 rows; an argument of 300 adds
# 300 rows.
exec bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/bench-under-wine.sh" merge_benchmark "$@"
