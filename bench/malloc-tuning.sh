#!/usr/bin/env bash
# Side by side: benchmarks run with the allocator as it comes and with the
# heap on transparent huge pages (GLIBC_TUNABLES=glibc.malloc.hugetlb=1, which
# `velaro.sh run` sets for the program), alternating so that both sides see
# the same load. glibc reads its tunables only when a process starts, so the
# comparison needs two processes; the libraries set no allocator policy.
#
#   bench/malloc-tuning.sh [build dir] [rounds] [benchmark:filter ...]
#
# Defaults: build-release, 2 rounds, the native file's and the MS Project XML
# import's benchmarks at 10,000 tasks.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
rounds=${2:-2}
shift $(( $# > 2 ? 2 : $# ))
runs=("$@")
[ ${#runs[@]} -gt 0 ] || runs=("NativeFileBench:/10000/" "XMLImportBench:BM_Import/10000")
tuned=glibc.malloc.hugetlb=1
printf '%-8s %-60s %10s %10s\n' heap benchmark wall_ms cpu_ms
for ((r = 1; r <= rounds; r++)); do
  for run in "${runs[@]}"; do
    bin=$build/bench/${run%%:*}
    for tunable in "" "$tuned"; do
      GLIBC_TUNABLES=$tunable "$bin" --benchmark_filter="${run#*:}" --benchmark_format=csv 2>/dev/null |
        awk -F, -v heap="${tunable:+huge}" '$1 ~ /^"BM_/ {
            gsub(/"/, "", $1)
            printf "%-8s %-60s %10.0f %10.0f\n", (heap == "" ? "plain" : heap), $1, $3, $4 }'
    done
  done
done
