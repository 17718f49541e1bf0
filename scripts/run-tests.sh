#!/usr/bin/env bash
# Builds with AddressSanitizer and UndefinedBehaviorSanitizer and runs every
# test: the unit tests, the whole-program tests and the replays of the kept
# fuzz inputs. Arguments go to CMake (CI adds -DVESKORAN_WERROR=ON); JOBS
# (default: every core) is how many tests run at once.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-test}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESKORAN_SANITIZE=ON "$@"
cmake --build "$BUILD"
ctest --test-dir "$BUILD" --output-on-failure -j "${JOBS:-$(nproc)}"
