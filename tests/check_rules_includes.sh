#!/usr/bin/env bash
# Fails when a file of the rules engine includes anything but the C++ standard library
# or another file of the rules engine.
set -u
dir=${1:?usage: check_rules_includes.sh RULES_DIR}
std=" algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
climits cmath compare concepts cstddef cstdint cstdio cstdlib cstring ctime deque exception
execution expected format forward_list functional initializer_list iomanip ios iosfwd iostream
istream iterator limits list map memory memory_resource new numbers numeric optional ostream
queue random ranges ratio set source_location span sstream stack stdexcept streambuf string
string_view system_error tuple type_traits typeindex typeinfo unordered_map unordered_set
utility valarray variant vector version "
std=${std//$'\n'/ }
status=0
while IFS= read -r -d '' f; do
  while IFS= read -r line; do
    inc=$(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"][^>"]+[>"]).*/\1/p' <<<"$line")
    # An include this check cannot read (a macro, a broken line) is refused as well.
    [ -n "$inc" ] || inc=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*//' <<<"$line")
    name=${inc:1:${#inc}-2}
    case $inc in
      \<*\>) [[ $std == *" $name "* ]] && continue ;;
      \"*\")
        # ".." could climb out of rules/ while the path still starts with it.
        if [[ "/$name/" != */../* ]]; then
          [[ $name == rules/* ]] && [ -f "$dir/${name#rules/}" ] && continue
          [ -f "$(dirname "$f")/$name" ] && continue
        fi ;;
    esac
    echo "$f: not allowed in rules/: #include $inc"
    status=1
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$f")
done < <(find "$dir" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0)
[ $status -eq 0 ] && echo "rules/ includes only the standard library and itself"
exit $status
