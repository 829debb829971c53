#!/usr/bin/env bash
# Installs what is needed, builds, runs the tidy check (tools/tidy.sh) over the ordinary
# tree's program sources, and runs every test twice: in the ordinary tree build/
# and in the sanitizer tree build-asan/ (AddressSanitizer and UndefinedBehaviorSanitizer,
# cmake/sanitizers.cmake), where any finding fails the test that made it. The ordinary tree's
# tests also run each benchmark program once at a small size (label bench, bench/CMakeLists.txt),
# so that a benchmark that fails or a program that crashes at its exit fails here. The tests of the
# database server backend run against a throwaway PostgreSQL cluster
# (tools/pg_test_cluster.sh), started here and stopped when the script ends, whether the
# tests pass or not. A tidy finding does not stop the builds or the tests; the script fails
# when the tidy check or either tree's tests fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
failed=()
# On all cores between the two builds: it reads the ordinary tree's compile commands and moc
# outputs, and its findings are known before the sanitizer tree starts.
echo "== tidy check"
bash tools/tidy.sh || failed+=("tidy check")
bash tools/build.sh --sanitize
pgdir=$(mktemp -d "${TMPDIR:-/tmp}/tarix-pg.XXXXXX")
root=$(pwd)
# The tests' result is the script's: stopping the cluster never changes it.
trap 'rc=$?; bash "$root/tools/pg_test_cluster.sh" stop "$pgdir" || true; exit $rc' EXIT
TARIX_TEST_PG=$(bash "$root/tools/pg_test_cluster.sh" start "$pgdir")
export TARIX_TEST_PG
for tree in build build-asan; do
  echo "== tests of $tree"
  (cd "$root/$tree" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600) \
    || failed+=("tests of $tree")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
