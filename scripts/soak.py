#!/usr/bin/env python3
"""The soak: many bot runs of the house, seeds and difficulties varied, in parallel, each with the
rules checked after every frame (--check). Prints a table per goal and difficulty and writes a
report page with the storeys' floor plans, marking where the player died and where the bot got
stuck.

    python3 scripts/soak.py --runs 200 --binary build/lastballoon --out build/soak

Each run is `lastballoon --headless --bot GOAL --seed N --difficulty D --check`. Its JSON lines on
stdout are merged; the fields read are "escaped", "simulated_seconds", "death_places" (a list of
[x, y, z], one per death), "stuck" ([x, y, z] or null), "broken" and "brokenRules" (the checker's), and "hash".
A run that exits with a signal or a code above 1, or prints no JSON line, is a crash (exit 2 with
the program's own message: it refused its command line); one that outlives --timeout is stuck.
"""
import argparse
import html
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
# The house's exits, as the bot names its goals.
DEFAULT_GOALS = ["main", "secret", "ladder", "elevator"]
DEFAULT_DIFFICULTIES = [1, 2, 3]
# The storeys' shells and their floor heights (the layout files hold the rooms' floors and walls).
STOREYS = [("Ground", "ground.json", 0.0), ("Upstairs", "upstairs.json", 3.5), ("Basement", "basement.json", -3.5),
           ("Mine", "mine.json", -7.0)]


def plan_runs(runs, goals, difficulties, first_seed):
    """Every goal and difficulty in turn, each run with its own seed."""
    out = []
    for i in range(runs):
        goal = goals[i % len(goals)]
        difficulty = difficulties[(i // len(goals)) % len(difficulties)]
        out.append({"goal": goal, "difficulty": difficulty, "seed": first_seed + i})
    return out


def merge_json_lines(text):
    merged, found = {}, False
    for line in text.splitlines():
        line = line.strip()
        if not line.startswith("{"):
            continue
        try:
            value = json.loads(line)
        except ValueError:
            continue
        if isinstance(value, dict):
            merged.update(value)
            found = True
    return merged if found else None


def run_one(binary, run, timeout, extra):
    with tempfile.TemporaryDirectory(prefix="lastballoon-soak-") as data:
        args = [binary, "--headless", "--bot", run["goal"], "--seed", str(run["seed"]), "--difficulty",
                str(run["difficulty"]), "--check", "--data-dir", data] + extra
        env = dict(os.environ, ALSOFT_DRIVERS="null")
        result = dict(run)
        try:
            p = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env)
        except subprocess.TimeoutExpired:
            result.update(outcome="timeout", stuck=None, deaths=[], broken=0)
            return result
        line = merge_json_lines(p.stdout)
        result["code"] = p.returncode
        if p.returncode < 0 or p.returncode > 1 or line is None:
            said = p.stderr.strip().splitlines() or ["(no output)"]
            named = [s for s in said if s.startswith("lastballoon:")]
            # Exit 2 is the program refusing its command line (an older build without --bot, say).
            outcome = "refused" if p.returncode == 2 and named else "crash"
            result.update(outcome=outcome, deaths=[], stuck=None, broken=0, detail=(named or said)[-1][:300])
            return result
        result["deaths"] = [d for d in line.get("death_places", []) if isinstance(d, list) and len(d) == 3]
        result["stuck"] = line.get("stuck") if isinstance(line.get("stuck"), list) else None
        result["broken"] = int(line.get("broken", 0))
        result["brokenRules"] = line.get("brokenRules", [])[:5]
        result["time"] = line.get("simulated_seconds")
        result["hash"] = line.get("hash")
        if result["broken"]:
            result["outcome"] = "broken"
        elif line.get("escaped"):
            result["outcome"] = "escaped"
        elif result["stuck"] is not None:
            result["outcome"] = "stuck"
        else:
            result["outcome"] = "failed"
        return result


def summarise(results):
    rows = {}
    for r in results:
        row = rows.setdefault((r["goal"], r["difficulty"]),
                              {"runs": 0, "escaped": 0, "deaths": 0, "stuck": 0, "broken": 0, "crash": 0, "times": []})
        row["runs"] += 1
        row["deaths"] += len(r.get("deaths", []))
        if r["outcome"] == "escaped":
            row["escaped"] += 1
            if isinstance(r.get("time"), (int, float)):
                row["times"].append(float(r["time"]))
        elif r["outcome"] in ("stuck", "timeout"):
            row["stuck"] += 1
        elif r["outcome"] == "broken":
            row["broken"] += 1
        elif r["outcome"] in ("crash", "refused"):
            row["crash"] += 1
    return rows


def table(rows):
    head = f"{'goal':<10} {'diff':>4} {'runs':>5} {'escaped':>8} {'rate':>6} {'deaths':>7} {'stuck':>6} {'broken':>7} {'crash':>6} {'median s':>9}"
    lines = [head, "-" * len(head)]
    for (goal, diff), row in sorted(rows.items()):
        median = f"{statistics.median(row['times']):.1f}" if row["times"] else "-"
        rate = f"{100.0 * row['escaped'] / row['runs']:.0f}%"
        lines.append(f"{goal:<10} {diff:>4} {row['runs']:>5} {row['escaped']:>8} {rate:>6} {row['deaths']:>7} "
                     f"{row['stuck']:>6} {row['broken']:>7} {row['crash']:>6} {median:>9}")
    return "\n".join(lines)


def load_storey(levels, file):
    """Rectangles of floors and segments of walls, in the plan's x and z."""
    with open(os.path.join(levels, file), encoding="utf-8") as f:
        layout = json.load(f)
    floors, walls = [], []
    for o in layout.get("objects", []):
        pos = o.get("position", [0, 0, 0])
        params = o.get("parameters", {})
        turned = abs(((o.get("rotation") or [0, 0, 0])[1] % 180) - 90) < 1
        if o.get("prefab") in ("Floor", "Landing") and "size" in params:
            sx, sz = params["size"][0], params["size"][1]
            floors.append((pos[0] - sx / 2, pos[2] - sz / 2, sx, sz))
        elif o.get("prefab") == "Wall" and "length" in params:
            half = params["length"] / 2
            cuts = sorted((g.get("at", 0) - g.get("width", 0) / 2, g.get("at", 0) + g.get("width", 0) / 2)
                          for g in params.get("gaps", []))
            start = -half
            for a, b in cuts + [(half, half)]:
                if a > start:
                    walls.append((pos[0], pos[2], start, a, turned))
                start = max(start, b)
    return floors, walls


def storey_of(y):
    return min(STOREYS, key=lambda s: abs(y - s[2]))[0]


def svg_plan(name, floors, walls, deaths, stuck):
    xs = [f[0] for f in floors] + [f[0] + f[2] for f in floors] + [p[0] for p in deaths + stuck]
    zs = [f[1] for f in floors] + [f[1] + f[3] for f in floors] + [p[2] for p in deaths + stuck]
    if not xs:
        return ""
    x0, x1, z0, z1 = min(xs) - 1, max(xs) + 1, min(zs) - 1, max(zs) + 1
    scale = 12.0
    w, h = (x1 - x0) * scale, (z1 - z0) * scale

    def at(x, z):  # north up: larger z is higher on the page
        return (x - x0) * scale, (z1 - z) * scale

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w:.0f}" height="{h:.0f}" viewBox="0 0 {w:.0f} {h:.0f}">',
             f'<rect width="100%" height="100%" fill="#1b1b1f"/>']
    for fx, fz, sx, sz in floors:
        px, py = at(fx, fz + sz)
        parts.append(f'<rect x="{px:.1f}" y="{py:.1f}" width="{sx * scale:.1f}" height="{sz * scale:.1f}" fill="#3a3a44" stroke="#55555f"/>')
    for cx, cz, a, b, turned in walls:
        (ax, ay), (bx, by) = (at(cx, cz + a), at(cx, cz + b)) if turned else (at(cx + a, cz), at(cx + b, cz))
        parts.append(f'<line x1="{ax:.1f}" y1="{ay:.1f}" x2="{bx:.1f}" y2="{by:.1f}" stroke="#d8d8e0" stroke-width="2"/>')
    for p in deaths:
        px, py = at(p[0], p[2])
        parts.append(f'<circle cx="{px:.1f}" cy="{py:.1f}" r="4" fill="#e0393e"><title>death at {p}</title></circle>')
    for p in stuck:
        px, py = at(p[0], p[2])
        parts.append(f'<rect x="{px - 4:.1f}" y="{py - 4:.1f}" width="8" height="8" fill="#f0c020"><title>stuck at {p}</title></rect>')
    parts.append("</svg>")
    return f"<h2>{html.escape(name)}</h2>\n" + "\n".join(parts)


def report_page(results, rows, levels):
    deaths = [d for r in results for d in r.get("deaths", [])]
    stuck = [r["stuck"] for r in results if r.get("stuck")]
    plans = []
    for name, file, _ in STOREYS:
        if not os.path.exists(os.path.join(levels, file)):
            continue
        floors, walls = load_storey(levels, file)
        plans.append(svg_plan(name, floors, walls, [d for d in deaths if storey_of(d[1]) == name],
                              [s for s in stuck if storey_of(s[1]) == name]))
    bad = [r for r in results if r["outcome"] in ("crash", "broken", "timeout", "refused")]
    listing = "".join(
        f"<li>{html.escape(r['goal'])}, difficulty {r['difficulty']}, seed {r['seed']}: {r['outcome']} "
        f"{html.escape('; '.join(r.get('brokenRules', [])) or r.get('detail', ''))}</li>" for r in bad)
    return ("<!doctype html><html><head><meta charset='utf-8'><title>Soak report</title>"
            "<style>body{font-family:sans-serif;background:#111;color:#ddd} pre{font-size:14px}</style></head><body>"
            f"<h1>Soak: {len(results)} runs</h1><pre>{html.escape(table(rows))}</pre>"
            "<p>Red dots: deaths. Yellow squares: where a bot got stuck.</p>" + "\n".join(plans) +
            (f"<h2>Runs that went wrong</h2><ul>{listing}</ul>" if bad else "") + "</body></html>")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=int(os.environ.get("SOAK_RUNS", 200)))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "lastballoon"))
    ap.add_argument("--goals", default=",".join(DEFAULT_GOALS))
    ap.add_argument("--difficulties", default=",".join(map(str, DEFAULT_DIFFICULTIES)))
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=600, help="wall seconds before a run counts as stuck")
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "soak"))
    ap.add_argument("--levels", default=os.path.join(ROOT, "content", "levels", "house"))
    ap.add_argument("extra", nargs="*", help="more arguments for every run (after --)")
    a = ap.parse_args(argv)
    if a.runs < 1 or a.jobs < 1:
        ap.error("--runs and --jobs must be at least 1")
    goals = [g for g in a.goals.split(",") if g]
    try:
        difficulties = [int(d) for d in a.difficulties.split(",") if d]
    except ValueError:
        ap.error("--difficulties expects numbers 0 to 3, separated by commas")
    if not goals or not difficulties or any(d < 0 or d > 3 for d in difficulties):
        ap.error("give at least one goal and difficulties 0 to 3")
    if not os.access(a.binary, os.X_OK):
        ap.error(f"no program at {a.binary} (build it first)")
    runs = plan_runs(a.runs, goals, difficulties, a.first_seed)
    done = []
    with ThreadPoolExecutor(max_workers=a.jobs) as pool:
        for r in pool.map(lambda run: run_one(a.binary, run, a.timeout, a.extra), runs):
            done.append(r)
            print(f"  [{len(done)}/{len(runs)}] {r['goal']} d{r['difficulty']} seed {r['seed']}: {r['outcome']}", flush=True)
    rows = summarise(done)
    print(table(rows))
    os.makedirs(a.out, exist_ok=True)
    with open(os.path.join(a.out, "runs.json"), "w", encoding="utf-8") as f:
        json.dump(done, f, indent=1)
    page = os.path.join(a.out, "report.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write(report_page(done, rows, a.levels))
    print(f"Report: {page}")
    refused = [r for r in done if r["outcome"] == "refused"]
    if refused:
        print(f"{len(refused)} run(s) refused their command line: {refused[0]['detail']}", file=sys.stderr)
    broken = [r for r in done if r["outcome"] in ("crash", "broken", "refused")]
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
