#!/usr/bin/env bash
# Velaro's one entry point for developers and CI.
#   ./velaro.sh run    install what is missing, build, start the program
#   ./velaro.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

build_dir=${VELARO_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)

setup_and_build() {
  bash scripts/setup.sh
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$build_dir" --parallel "$jobs"
}

case "${1:-}" in
  run)
    setup_and_build
    shift
    # The heap on huge pages where the kernel gives them on request: opening
    # and saving a large plan touches much fresh memory, and a 2 MB page
    # faults once where 4 KB pages fault 512 times (bench/malloc-tuning.sh
    # measures it side by side). glibc reads its tunables only when a process
    # starts, so the launcher sets this, never the program's libraries.
    export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1"
    exec "$build_dir/velaro3" "$@"
    ;;
  test)
    setup_and_build
    export QT_QPA_PLATFORM=offscreen
    cd "$build_dir"
    ctest --output-on-failure --parallel "$jobs" --timeout 600
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
