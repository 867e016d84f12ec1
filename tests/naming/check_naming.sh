#!/usr/bin/env bash
# Runs clang-tidy's naming check, configured by the project's .clang-tidy
# files, over the naming samples and compares the lines it reports with the
# lines each sample marks "refused": a rule that lets a wrong name through,
# or reports one of the design's names, fails. naming_sample.cpp takes the
# rules of the whole tree; layers/LAYER.cpp is checked as a source of that
# layer, under the layer's own .clang-tidy (its design parameter names).
#   check_naming.sh CLANG_TIDY SOURCE_DIR
set -euo pipefail
tidy=$1 src=$2
here="$src/tests/naming"

# A copy of the configuration tree, so that each sample sits where its
# layer's .clang-tidy applies without writing into the sources.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$src/.clang-tidy" "$work/"
cp "$here/naming_sample.cpp" "$work/"
for layer in rules data window; do
  mkdir "$work/$layer"
  cp "$src/$layer/.clang-tidy" "$here/layers/$layer.cpp" "$work/$layer/"
done

failed=0
check() {  # SAMPLE (inside $work)
  local sample=$1 name reported expected
  name=$(basename "$sample")
  # The naming check fails the run (it is an error), so its status says
  # nothing here: the lines it names do.
  reported=$({ "$tidy" --quiet --checks='-*,readability-identifier-naming' "$work/$sample" -- -std=c++20 2>/dev/null || true; } |
    sed -n "s/^.*${name//./\\.}:\([0-9]*\):[0-9]*: .*invalid case style.*\$/\1/p" | sort -un)
  expected=$(grep -n '// refused' "$work/$sample" | cut -d: -f1 | sort -un)
  if [ "$reported" != "$expected" ]; then
    echo "$sample: lines reported: $(echo $reported)"
    echo "$sample: lines expected: $(echo $expected)"
    failed=1
  else
    echo "$sample: the naming rules report exactly the refused lines: $(echo $expected)"
  fi
}
check naming_sample.cpp
for layer in rules data window; do
  check "$layer/$layer.cpp"
done
exit $failed
