#!/usr/bin/env bash
# A case filter asked for (CASES) meets a program's own filter (a test that runs some of
# its cases apart): the program runs the cases that both choose, and only those.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A stand-in for Wine that prints the filter the program gets.
cat >"$work/wine" <<'SCRIPT'
#!/usr/bin/env bash
for argument in "$@"; do
    [[ $argument == --gtest_filter=* ]] && echo "${argument#--gtest_filter=}"
done
exit 0
SCRIPT
chmod +x "$work/wine"

failed=0
# asked, the program's own (none: ""), the filter it must get
check() {
    local asked=$1 own=$2 want=$3 got own_argument=()
    [ -n "$own" ] && own_argument=("--gtest_filter=$own")
    got=$(QX_WINE_STAND_IN=$work/wine QX_GTEST=1 QX_GTEST_FILTER=$asked \
        "$here/../../scripts/wine-run" "$work/program.exe" "${own_argument[@]}")
    if [ "$got" != "$want" ]; then
        echo "asked '$asked', own '$own': got '$got', want '$want'"
        failed=1
    fi
}
check 'EglError.*' '' 'EglError.*'
# the cases that run together: all asked for but those apart
check 'MyApp*' '-MyAppTest.Turn:Shell.Load' 'MyApp*-MyAppTest.Turn:Shell.Load'
check 'MyApp*-MyAppTest.Slow' '-MyAppTest.Turn' 'MyApp*-MyAppTest.Slow:MyAppTest.Turn'
check '-MyAppTest.Slow' '-MyAppTest.Turn' '*-MyAppTest.Slow:MyAppTest.Turn'
# a case apart: only when asked for
check 'MyApp*' 'MyAppTest.Turn' 'MyAppTest.Turn'
check 'Egl*:MyAppTest.T?rn' 'MyAppTest.Turn' 'MyAppTest.Turn'
check 'EglError.*' 'MyAppTest.Turn' '-*'
check 'MyApp*-MyAppTest.Turn' 'MyAppTest.Turn' 'MyAppTest.Turn-MyAppTest.Turn'
exit "$failed"
