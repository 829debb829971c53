#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test twice: in the ordinary tree build/
# and in the sanitizer tree build-asan/ (AddressSanitizer and UndefinedBehaviorSanitizer,
# cmake/sanitizers.cmake), where any finding fails the test that made it. The tests of the
# database server backend run against a throwaway PostgreSQL cluster
# (tools/pg_test_cluster.sh), started here and stopped when the script ends, whether the
# tests pass or not. Both trees' tests run even when the first fail; the script fails when
# either does.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
bash tools/build.sh --sanitize
pgdir=$(mktemp -d "${TMPDIR:-/tmp}/tarix-pg.XXXXXX")
root=$(pwd)
# The tests' result is the script's: stopping the cluster never changes it.
trap 'rc=$?; bash "$root/tools/pg_test_cluster.sh" stop "$pgdir" || true; exit $rc' EXIT
TARIX_TEST_PG=$(bash "$root/tools/pg_test_cluster.sh" start "$pgdir")
export TARIX_TEST_PG
failed=()
for tree in build build-asan; do
  echo "== tests of $tree"
  (cd "$root/$tree" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600) \
    || failed+=("$tree")
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "tests failed in: ${failed[*]}" >&2
  exit 1
fi
