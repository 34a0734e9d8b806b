#!/usr/bin/env bash
# The balance check: the four campaign runs (the patient player, no growth,
# the casual bot, and without the day-3 gift's sword) for seeds 1, 100 and
# 200, four game processes at a time, then their table (balance/table.md)
# and the plot of coins and attack against plays (balance/campaign.png, with
# Debian's python3-matplotlib, installed here when missing).
#
#   tools/balance.sh            # into build/balance/
#   tools/balance.sh OUTDIR
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=tools/setup.sh
source "$ROOT/tools/setup.sh"
gb_install_packages python3-matplotlib
OUT=${1:-$ROOT/build/balance}
mkdir -p "$OUT"
EXE=$ROOT/build/gatebreak
[ -x "$EXE" ] || gb_build

runs() {
  for seed in 1 100 200; do
    echo "$seed normal"
    echo "$seed nogrowth --no-growth"
    echo "$seed casual --bot-skill casual --max-plays 250 --max-tries 10"
    echo "$seed without --without-item weapon:Orange1"
  done
}
# Each line: seed, run name, the campaign's options.
runs | xargs -P 4 -L 1 bash -c 'python3 "'"$ROOT"'/tools/campaign.py" --exe "'"$EXE"'" --seed "$0" "${@:2}" \
  --json "'"$OUT"'/$0-$1.json" > "'"$OUT"'/$0-$1.txt"'

python3 - "$OUT" <<'EOF'
import json, sys
out = sys.argv[1]
names = [("normal", "patient player", "60–150 plays, ≤ 6 in a row"),
         ("nogrowth", "no growth", "not within 150"),
         ("casual", "casual bot", "≤ 250 plays, ≤ 10 in a row"),
         ("without", "without the day-3 sword", "60–150 plays, ≤ 6 in a row")]
lines = ["| run | limit | seed | levels won | plays | most tries in a row | coins earned by play 25 | end attack | end hp | meets it |",
         "|---|---|---|---|---|---|---|---|---|---|"]
for key, label, limit in names:
    for seed in (1, 100, 200):
        t = json.load(open("%s/%d-%s.json" % (out, seed, key)))["totals"]
        ok = (not t["finished"] or t["plays"] > 150) if key == "nogrowth" else t["withinLimits"] and (
            key == "casual" or t["plays"] >= 60)
        lines.append("| %s | %s | %d | %d | %d | %d | %s | %.0f | %.0f | %s |" % (
            label, limit, seed, t["levelsWon"], t["plays"], t["mostTriesInARow"], t["coinsEarnedByPlay25"],
            t["attack"], t["hp"], "yes" if ok else "**no**"))
open(out + "/table.md", "w").write("\n".join(lines) + "\n")
print("\n".join(lines))
EOF
# Debian's matplotlib belongs to Debian's Python, whichever python3 comes first on PATH.
/usr/bin/python3 "$ROOT/tools/campaign.py" --plot "$OUT/campaign.png" "$OUT/1-normal.json" "$OUT/1-nogrowth.json" \
  "$OUT/1-casual.json" "$OUT/1-without.json"
