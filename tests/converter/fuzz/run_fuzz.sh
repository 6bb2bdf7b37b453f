#!/bin/bash
# Build a libFuzzer target with clang++ (ASan + UBSan), seed a corpus with
# short generated streams and fuzz for a while.
#
#   [FUZZ_TARGET=converter] run_fuzz.sh SOURCE_ROOT OUT_DIR SECONDS [PYTHON] [DECODER_SOURCES...]
#
# The target is the decoder (fuzz_decoder.cpp), or with FUZZ_TARGET=converter
# the whole converter (fuzz_converter.cpp: engine, modules and decoder).
# Without decoder sources the decoder files of SOURCE_ROOT/converter/decoder
# are taken. Exit 0: no finding; 77: clang++, libFuzzer or the decoder is
# missing (skipped); anything else: a build failure or a finding (the crash
# input is left in OUT_DIR).
set -u
src=$1
out=$2
seconds=$3
python=${4:-python3}
shift 4 2>/dev/null || shift $#
here=$(cd "$(dirname "$0")" && pwd)
decoder=$src/converter/decoder

if ! command -v clang++ >/dev/null; then
  echo "SKIP: clang++ not installed (Debian packages clang, libclang-rt-14-dev)"
  exit 77
fi
if [ ! -f "$decoder/decoder.h" ]; then
  echo "SKIP: no decoder in $decoder"
  exit 77
fi
if [ $# -gt 0 ]; then
  sources=("$@")
else
  sources=("$decoder"/*.cpp)
fi

mkdir -p "$out"
probe=$out/probe.cpp
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe"
if ! clang++ -fsanitize=fuzzer "$probe" -o "$out/probe" 2>/dev/null; then
  echo "SKIP: clang++ cannot link libFuzzer (Debian package libclang-rt-14-dev)"
  exit 77
fi

target=${FUZZ_TARGET:-decoder}
extra=()
if [ "$target" = converter ]; then
  extra=("$src"/converter/engine/*.cpp "$src"/converter/modules/*.cpp -I"$src/converter")
fi
echo "building fuzz_$target from ${#sources[@]} decoder sources"
# As the sanitizer build: no per-scope stack poisoning or pointer-overflow
# checks (minutes a file on the unrolled SIMD kernels), one SIMD target
# besides the scalar one.
clang++ -std=c++17 -g -O2 -fno-omit-frame-pointer \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -fno-sanitize=pointer-overflow -fno-sanitize-address-use-after-scope \
  '-DHWY_DISABLED_TARGETS=(HWY_AVX3|HWY_AVX3_DL|HWY_SSE4|HWY_SSSE3)' \
  -I"$decoder" "${sources[@]}" "${extra[@]}" "$src/lib/simd/simdRuntime.cpp" "$here/fuzz_$target.cpp" -o "$out/fuzz_$target" || exit 1

# Seeds: one short stream per layer, MPEG version and mode.
seeds=$out/seeds
if [ ! -d "$seeds" ]; then
  "$python" -B - "$src/tests/converter/streams" "$out/seed-work" "$seeds" <<'EOF' || exit 1
import os, shutil, sys
sys.path.insert(0, sys.argv[1])
import make_streams
os.makedirs(sys.argv[3], exist_ok=True)
for s, path in make_streams.make(sys.argv[2], seconds=0.2, first_only=True):
    shutil.copy(path, sys.argv[3])
EOF
fi
mkdir -p "$out/corpus"
cd "$out" || exit 1
echo "fuzzing for $seconds s with $(ls "$seeds" | wc -l) seeds"
TMPDIR=$out ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ./fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -error_exitcode=1 -timeout_exitcode=1 \
    -print_final_stats=1 corpus "$seeds"
