"""Checks a figures file against the bulletins of the same run.

    python3 check_figures.py FIGURES.JSON

Every bulletin the figures name is read back (code page 437, colour codes
taken out): its totals line, its today line and every table cell must show
the figures' numbers, and the last mail bulletin its date, time and totals.
Prints each mismatch and exits 1 when there is one.
"""
import json
import re
import sys

CODES = re.compile(r"@X[0-9A-Fa-f]{2}|\x1b\[[0-9;]*[A-Za-z]")
TOTALS = re.compile(r"Total Messages (\S+) through (\S+) in (\d+) conferences: ([\d,]+)$")
TODAY = re.compile(r"Total Messages (Export|Import)ed (\S+) in (\d+) conferences: ([\d,]+)$")
CELL = re.compile(r"(\S+?)\.* +([\d,-]+|\.+) +([\d,-]+)")
LAST_TITLE = re.compile(r"The Last .* Import Mail was (\S+) at (\S+)$")
LAST_TODAY = re.compile(r"Total Messages Imported in (\d+) conferences: ([\d,]+)$")

problems = []


def fail(what):
    problems.append(what)


def number(text):
    return 0 if set(text) == {"."} else int(text.replace(",", ""))


def lines_of(path):
    with open(path, "rb") as f:
        text = f.read().decode("cp437")
    return [CODES.sub("", line).rstrip("\r") for line in text.split("\n")[:-1]]


def check_totals(where, line, totals):
    m = TOTALS.search(line)
    if not m:
        return fail(f"{where}: no totals line: {line!r}")
    shown = (m[1], m[2], int(m[3]), number(m[4]))
    want = (totals["first"], totals["last"], totals["conferences"], totals["period"])
    if shown != want:
        fail(f"{where}: totals line shows {shown}, figures {want}")


def check_table(where, bulletin, rows):
    """rows: name -> (today, period) as the figures give them."""
    lines = lines_of(bulletin["host_path"])
    totals = bulletin["totals"]
    check_totals(where, lines[-2], totals)
    today_line = TODAY.search(lines[-3])
    if totals["today"] > 0:
        if not today_line:
            return fail(f"{where}: no today line")
        shown = (int(today_line[3]), number(today_line[4]))
        if shown != (totals["today_conferences"], totals["today"]):
            fail(f"{where}: today line shows {shown}, figures {totals}")
    elif today_line:
        fail(f"{where}: a today line with no message today")
    end = len(lines) - (4 if today_line else 3)
    cells = {}
    for line in lines[5:end]:
        if "No Conference Data" in line:
            continue
        for name, today, period in CELL.findall(line):
            cells[name] = (number(today), number(period))
    if cells != rows:
        fail(f"{where}: cells {cells}, figures {rows}")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        figures = json.load(f)
    for pass_name in ("export", "import"):
        bulletin = figures["bulletins"][pass_name]
        rows = {c["name"]: (c[pass_name]["today"], c[pass_name]["period"])
                for c in figures["conferences"]}
        check_table(f"{pass_name} bulletin", bulletin, rows)
        totals = bulletin["totals"]
        if totals["period"] != sum(p for _, p in rows.values()):
            fail(f"{pass_name}: the period total is not the conferences' sum")
    for network in figures["networks"]:
        for pass_name in ("export", "import"):
            bulletin = network[pass_name]
            rows = {c["name"]: (c["today"], c["period"]) for c in bulletin["conferences"]}
            check_table(f"{network['name']} {pass_name}", bulletin, rows)
    last = figures["last_mail"]
    if last["written"]:
        lines = lines_of(last["host_path"])
        m = LAST_TITLE.search(lines[1])
        if not m or (m[1], m[2]) != (last["date"], last["time"]):
            fail(f"last mail title {lines[1]!r}, figures {last['date']} {last['time']}")
        m = LAST_TODAY.search(lines[2])
        if not m or (int(m[1]), number(m[2])) != (last["today_conferences"], last["today"]):
            fail(f"last mail today line {lines[2]!r}, figures {last}")
        check_totals("last mail bulletin", lines[3], figures["bulletins"]["import"]["totals"])
    period = figures["period"]
    if (period["first"], period["last"]) != (
            figures["bulletins"]["import"]["totals"]["first"],
            figures["bulletins"]["import"]["totals"]["last"]):
        fail(f"period {period} is not the Import bulletin's")
    for problem in problems:
        print(f"check_figures: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
