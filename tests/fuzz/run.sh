#!/usr/bin/env bash
# Builds one fuzz target in its own clang build tree and runs it.
#
#   tests/fuzz/run.sh TARGET [SECONDS] [-- LIBFUZZER_FLAGS...]
#   tests/fuzz/run.sh TARGET --reproduce FILE...   (runs the inputs once)
#
# TARGET: msproject_xml, msproject_xml_file (the same opened from a file),
# project_archive, typed_text, task_pasteboard, native_file, legacy_file,
# csv_text, icalendar, opml, rtf_plain_text, mpp, compound_file (the MPP
# files' container), xml_events (the XML event reader on and off its worker
# thread), vcard (resources from dropped vCards), vcard_contacts (the people
# picker's address-book files), shared_calendar (a shared calendar file read
# and updated by sharing again) or news_feed (the news
# service's RSS document), table_paste (clipboard data and drops pasted
# into the task and resource tables), network_paste (task rows pasted into
# the network diagram, resources and styles dropped on its boxes) or
# graph_drop (tasks and resources dropped on the summary graphs and their
# legend) or print_band_drop (pictures dropped on the print preview's bands
# and text pasted into their fields).
# Environment: FUZZ_BUILD_DIR (build-fuzz, or build-fuzz-fast with FUZZ_FAST),
# FUZZ_FAST=1 (a build without the sanitizers for throughput: no memory
# faults or leaks are found there), FUZZ_BUILD_JOBS (3), FUZZ_MPP_SEEDS
# (a name pattern choosing the MPP files of ../shared/corpus/mpp that seed the
# mpp target, e.g. '*mpp9*'; all by default), FUZZ_FORK=N
# to fuzz in N child processes that go on past crashes, hangs and
# out-of-memory inputs (at most 2 on a shared machine); without it the run
# stops at the first finding.
#
# Leaks are looked for after the inputs (detect_leaks=1); the one-time
# allocations of the uninstrumented platform libraries are suppressed by
# library in lsan.supp.
#
# The working corpus lives in the build tree (FUZZ_BUILD_DIR/corpus/TARGET) and
# starts from tests/fuzz/corpus/TARGET; the MS Project XML files of
# ../shared/corpus are read as further seeds, and the archive, pasteboard,
# native file and legacy file targets also get seeds the seed maker writes
# from them. Crashes, hangs and
# out-of-memory inputs land in FUZZ_BUILD_DIR/findings/TARGET.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
shared=$(cd "$root/.." && pwd)/shared/corpus

target=${1:?usage: $0 TARGET [SECONDS] [-- LIBFUZZER_FLAGS...]}
shift
case "$target" in
  msproject_xml | msproject_xml_file | project_archive | typed_text | task_pasteboard | native_file | legacy_file | \
    csv_text | icalendar | opml | rtf_plain_text | mpp | compound_file | xml_events | vcard | vcard_contacts | shared_calendar | news_feed | table_paste | \
    network_paste | graph_drop | print_band_drop) ;;
  *) echo "unknown target $target" >&2; exit 2 ;;
esac
if [ -n "${FUZZ_FAST:-}" ]; then
  build=${FUZZ_BUILD_DIR:-$root/build-fuzz-fast}
  sanitizers=OFF
else
  build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  sanitizers=ON
fi

# The project's packages, then clang with its libFuzzer and sanitizer
# runtimes, which only fuzzing needs.
bash "$root/scripts/setup.sh"
if ! command -v clang >/dev/null || ! dpkg-query -W -f='${Status}' libclang-rt-14-dev 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: clang libclang-rt-14-dev"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev >/dev/null
fi

if [ ! -f "$build/build.ninja" ]; then
  CC=${CC:-clang} CXX=${CXX:-clang++} cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELARO_BUILD_FUZZ=ON -DVELARO_FUZZ_SANITIZERS=$sanitizers -DVELARO_BUILD_TESTS=OFF \
    -DVELARO_BUILD_BENCH=OFF >/dev/null
fi
# The seed makers only for the targets whose seeds they make.
helpers=()
case "$target" in
  project_archive | task_pasteboard | native_file | legacy_file) helpers+=(fuzz_seed_maker) ;;
  mpp) helpers+=(fuzz_mpp_seed_maker) ;;
  table_paste) helpers+=(fuzz_table_paste_seed_maker) ;;
esac
ninja -C "$build" -j "${FUZZ_BUILD_JOBS:-3}" "fuzz_$target" "${helpers[@]}" >/dev/null

binary=$build/tests/fuzz/fuzz_$target
export QT_QPA_PLATFORM=offscreen TZ=GMT
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

if [ "${1:-}" = "--reproduce" ]; then
  shift
  exec "$binary" -rss_limit_mb=2048 -timeout=10 "$@"
fi

seconds=${1:-600}
[ $# -gt 0 ] && shift
[ "${1:-}" = "--" ] && shift

corpus=$build/corpus/$target
findings=$build/findings/$target
mkdir -p "$corpus" "$findings"
cp -n "$here/corpus/$target/"* "$corpus/" 2>/dev/null || true

seeds=()
flags=()
case "$target" in
  msproject_xml | msproject_xml_file)
    for dir in "$shared/mspdi" "$shared/mspdi-behaviours"; do
      [ -d "$dir" ] && seeds+=("$dir")
    done
    # The file road reads the same documents as the memory one.
    [ "$target" = msproject_xml_file ] && seeds+=("$here/corpus/msproject_xml")
    flags+=(-dict="$here/msproject_xml.dict" -max_len=2097152)
    ;;
  project_archive | task_pasteboard | native_file | legacy_file)
    made=$build/seeds
    if { [ ! -d "$made/legacy" ] || [ ! -d "$made/native" ]; } && [ -d "$shared/mspdi" ]; then
      mkdir -p "$made/archive" "$made/pasteboard" "$made/native" "$made/legacy"
      "$build/tests/fuzz/fuzz_seed_maker" --legacy "$made/legacy" "$made/archive" "$made/pasteboard" "$made/native" \
        "$shared"/mspdi/*.xml "$shared"/mspdi-behaviours/*.xml "$here/corpus/msproject_xml/"*.xml || true
    fi
    if [ "$target" = legacy_file ]; then
      [ -d "$made/legacy" ] && seeds+=("$made/legacy")
      flags+=(-dict="$here/legacy_file.dict" -max_len=1048576)
    elif [ "$target" = native_file ]; then
      flags+=(-dict="$here/keyed_archive.dict")
      [ -d "$made/native" ] && seeds+=("$made/native")
      flags+=(-max_len=16777216)
    elif [ "$target" = project_archive ]; then
      flags+=(-dict="$here/keyed_archive.dict")
      [ -d "$made/archive" ] && seeds+=("$made/archive")
      flags+=(-max_len=524288)
    else
      flags+=(-dict="$here/keyed_archive.dict")
      [ -d "$made/pasteboard" ] && seeds+=("$made/pasteboard")
      flags+=(-max_len=131072)
    fi
    ;;
  xml_events)
    for dir in "$shared/mspdi" "$shared/mspdi-behaviours"; do
      [ -d "$dir" ] && seeds+=("$dir")
    done
    flags+=(-dict="$here/msproject_xml.dict" -max_len=2097152)
    ;;
  compound_file)
    # The MPP files themselves: compound files as they are written.
    for dir in "$shared/mpp" "$shared/mpp-behaviours"; do
      [ -d "$dir" ] && seeds+=("$dir")
    done
    flags+=(-max_len=1048576)
    ;;
  typed_text)
    flags+=(-dict="$here/typed_text.dict" -max_len=256)
    ;;
  csv_text)
    flags+=(-dict="$here/csv_text.dict" -max_len=262144)
    ;;
  icalendar)
    flags+=(-dict="$here/icalendar.dict" -max_len=262144)
    ;;
  opml)
    flags+=(-dict="$here/opml.dict" -max_len=262144)
    ;;
  news_feed)
    flags+=(-dict="$here/news_feed.dict" -max_len=65536)
    ;;
  table_paste)
    # What the tables' own Copy writes, beside the hand-written seeds.
    made=$build/seeds/table_paste
    if [ ! -d "$made" ]; then
      "$build/tests/fuzz/fuzz_table_paste_seed_maker" "$made" || true
    fi
    [ -d "$made" ] && seeds+=("$made")
    # A spreadsheet's copy of a few thousand rows is some hundred KB.
    flags+=(-dict="$here/table_paste.dict" -max_len=524288)
    ;;
  network_paste | graph_drop)
    # Pasteboard identifiers of the rows a table's copy or drag names: a few
    # thousand rows are some hundred KB.
    flags+=(-dict="$here/graph_paste.dict" -max_len=262144)
    ;;
  vcard | vcard_contacts)
    # An address book's drag of many people is a few hundred KB.
    flags+=(-dict="$here/vcard.dict" -max_len=262144)
    ;;
  shared_calendar)
    # The calendar files' own seeds and the import's.
    seeds+=("$here/corpus/icalendar")
    flags+=(-dict="$here/icalendar.dict" -max_len=262144)
    ;;
  mpp)
    # Seeds in the target's stream-list form, one set per pattern, so that a
    # run can keep to the files of one format version.
    pattern=${FUZZ_MPP_SEEDS:-*}
    made=$build/seeds/mpp-$(printf '%s' "$pattern" | tr -c 'A-Za-z0-9' '_')
    if [ ! -d "$made" ] && [ -d "$shared/mpp" ]; then
      mkdir -p "$made"
      # shellcheck disable=SC2086
      "$build/tests/fuzz/fuzz_mpp_seed_maker" "$made" "$shared"/mpp/$pattern.mpp || true
    fi
    [ -d "$made" ] && seeds+=("$made")
    flags+=(-max_len=524288)
    ;;
esac

# The entropic schedule keeps, for the input being mutated, a sorted list of
# every feature its runs reach, inserting into it feature by feature: with
# the tens of thousands of features a plan's read reaches, that bookkeeping
# cost several times the input itself (a pasteboard run: 17 executions a
# second with it, 324 without, at the same coverage). A later
# -entropic=1 among the flags turns it back on.
flags+=(-entropic=0)

if [ -n "${FUZZ_FORK:-}" ]; then
  flags+=(-fork="$FUZZ_FORK" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
fi

cd "$findings"
exec "$binary" "$corpus" "${seeds[@]}" "${flags[@]}" -max_total_time="$seconds" \
  -rss_limit_mb=2048 -timeout=10 -artifact_prefix="$findings/" -print_final_stats=1 "$@"
