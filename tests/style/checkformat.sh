#!/usr/bin/env bash
# Fails, naming the places, when clang-format would change a tracked C++ source.
set -euo pipefail
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -P "$(nproc)" -n 8 clang-format --dry-run -Werror
