#!/usr/bin/env bash
# Runs clang-tidy's naming check, configured by the project's .clang-tidy,
# over naming_sample.cpp and compares the lines it reports with the lines
# the sample marks "refused": a rule that lets a wrong name through, or
# reports one of the design's names, fails.
#   check_naming.sh CLANG_TIDY SOURCE_DIR
set -euo pipefail
tidy=$1 src=$2
sample="$src/tests/naming/naming_sample.cpp"

# The naming check fails the run (it is an error), so its status says
# nothing here: the lines it names do.
reported=$({ "$tidy" --quiet --checks='-*,readability-identifier-naming' "$sample" -- -std=c++20 2>/dev/null || true; } |
  sed -n 's/^.*naming_sample\.cpp:\([0-9]*\):[0-9]*: .*invalid case style.*$/\1/p' | sort -un)
expected=$(grep -n '// refused' "$sample" | cut -d: -f1 | sort -un)

if [ "$reported" != "$expected" ]; then
  echo "lines reported:  $(echo $reported)"
  echo "lines expected:  $(echo $expected)"
  exit 1
fi
echo "the naming rules report exactly the refused lines: $(echo $expected)"
