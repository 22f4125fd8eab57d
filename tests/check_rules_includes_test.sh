#!/usr/bin/env bash
# The include check of rules/ on small made-up trees: what it lets through and what it stops.
set -u
check=${1:?usage: check_rules_includes_test.sh CHECK_SCRIPT}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# expect PASS|FAIL "include line" — one rules/ file holding that line beside rules/Card.h.
expect() {
  local want=$1 line=$2 tree="$work/case"
  rm -rf "$tree"
  mkdir -p "$tree/rules" "$tree/engine/core"
  touch "$tree/rules/Card.h" "$tree/engine/core/Event.h"
  printf '#pragma once\n%s\nint x;\n' "$line" >"$tree/rules/Hand.h"
  if bash "$check" "$tree/rules" >/dev/null 2>&1; then got=PASS; else got=FAIL; fi
  if [ "$got" != "$want" ]; then
    echo "expected $want, got $got: $line"
    failures=$((failures + 1))
  fi
}

expect PASS '#include <vector>'
expect PASS '  #  include <cstdint>  // spaces'
expect PASS '#include "rules/Card.h"'
expect PASS '#include "Card.h"'
expect FAIL '#include <SDL.h>'
expect FAIL '#include <nlohmann/json.hpp>'
expect FAIL '#include <fstream>'
expect FAIL '#include "engine/core/Event.h"'
expect FAIL '#include "rules/Missing.h"'
expect FAIL '#include "rules/../engine/core/Event.h"'
expect FAIL '#include "../engine/core/Event.h"'
expect FAIL '#include RULES_EXTRA_HEADER'
expect FAIL '#include <vector"'

# A bad include in a .cpp deep in a subfolder is found too.
rm -rf "$work/case" && mkdir -p "$work/case/rules/sub"
printf '#include <SDL.h>\n' >"$work/case/rules/sub/Deep.cpp"
if bash "$check" "$work/case/rules" >/dev/null 2>&1; then
  echo "expected FAIL for a .cpp in a subfolder"
  failures=$((failures + 1))
fi

[ $failures -eq 0 ] && echo "the include check passes and stops what it should"
exit $((failures > 0))
