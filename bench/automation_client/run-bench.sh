#!/usr/bin/env bash
# The automation client benchmark against the stand-in. Arguments go to the benchmark
# (the number of calls for each way).
exec bash "$(dirname "${BASH_SOURCE[0]}")/../../scripts/bench-under-wine.sh" automation_client_bench "$@"
