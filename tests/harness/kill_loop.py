#!/usr/bin/env python3
"""Kill loop: plays the game through glimmerlot-script on one data directory,
SIGKILLs it at random moments, and checks after every kill that the save
opens, passes PRAGMA integrity_check and holds no less progress than the game
had acknowledged (printed in a dump) before it was killed.

  tests/harness/kill_loop.py --runner build/dev/apps/script/glimmerlot-script --kills 100

Exit status 0 when every kill left a whole save with all acknowledged progress.
"""

import argparse
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor


def progress(store):
    """What a player must never lose, as numbers that only grow while the
    player below plays: coins, total score, open levels and chapters, stars."""
    if not store or store.get("previouslyViewed") is not True:
        return None

    def opened(key):
        locks = store.get(key)
        return sum(1 for v in locks[1:] if v is False) if isinstance(locks, list) else 0

    stars = store.get("starLevelArray")
    star_sum = 0
    if isinstance(stars, list):
        for row in stars[1:]:
            if isinstance(row, list):
                star_sum += sum(v for v in row if isinstance(v, (int, float)))
    return {
        "finalCoins": store.get("finalCoins", 0),
        "finalScore": store.get("finalScore", 0),
        "chapters": opened("CountriesArraylock"),
        "levels": opened("USLevelLockArray") + opened("UKLevelLockArray"),
        "stars": star_sum,
    }


def lost(acked, now):
    """The parts of acknowledged progress that `now` lacks."""
    if acked is None:
        return []
    if now is None:
        return ["the whole save"]
    return [k for k, v in acked.items() if now.get(k, 0) < v]


class Player:
    """Plays like a patient player who never spends: start, chapter one,
    level one, every difference in play, the next level, and so on. It only
    taps what the screen in the last dump shows, so the runner never stops on
    a tap on nothing."""

    def __init__(self):
        self.tapped = set()
        self.armed_level = None
        self.idle = 0

    def next(self, d):
        cmd = self.choose(d)
        self.idle = self.idle + 1 if cmd == "wait 500" else 0
        return None if self.idle > 20 else cmd

    def choose(self, d):
        state, screens = d.get("state"), d.get("screens", [])
        level = d.get("levelNO")
        if "teaser" in screens:
            return "wait 5000"
        if "introscr" in screens:
            return "tap start_btn"
        if state == "CHAPTERSELECT_SCREEN" and screens == ["countryscr"]:
            return "tap country_1"
        if state == "LEVELSELECT_SCREEN" and screens == ["levelslct"]:
            return "tap level_1"
        if state == "INGAME_SCREEN" and screens == ["bg"]:
            if self.armed_level != (d.get("countryNO"), level):
                self.armed_level = (d.get("countryNO"), level)
                self.tapped = set()
                return "wait 3000"  # the 3-2-1 before the clock runs
            for k in range(1, 11):
                if k not in d.get("withheld", []) and k not in self.tapped:
                    self.tapped.add(k)
                    return "tap difference_%d_%d" % (level, k)
            return "wait 100"
        if state == "LEVELWIN_SCREEN" and screens == ["lvlwin"]:
            self.armed_level = None
            if level is not None and level < 25:
                return "wait 600\ntap levelwin_bg/nextlvl_btn"
            return "wait 600\ntap levelwin_bg/replay_btn"
        return "wait 500"


def play(proc, acked, lock):
    """Drives the runner until it ends; every dump read is acknowledged."""
    player = Player()
    try:
        proc.stdin.write("dump\n")
        proc.stdin.flush()
        for line in proc.stdout:
            d = json.loads(line)
            p = progress(d.get("store"))
            with lock:
                if p is not None:
                    acked[0] = p
            cmd = player.next(d)
            if cmd is None:
                break
            proc.stdin.write(cmd + "\ndump\n")
            proc.stdin.flush()
    except (BrokenPipeError, ValueError, OSError):
        pass
    # Whatever the runner printed before it died was acknowledged too.
    try:
        for line in proc.stdout:
            p = progress(json.loads(line).get("store"))
            if p is not None:
                with lock:
                    acked[0] = p
    except (ValueError, OSError):
        pass


def integrity(db):
    """'ok', or what is wrong with the file."""
    if not os.path.exists(db):
        return "ok"
    try:
        con = sqlite3.connect(db, timeout=5)
        try:
            row = con.execute("PRAGMA integrity_check").fetchone()
            con.execute("SELECT count(*) FROM entries").fetchone()
        finally:
            con.close()
        return row[0]
    except sqlite3.DatabaseError as e:
        return str(e)


def stored(runner, data):
    """The save as the game reads it back on its next start."""
    out = subprocess.run([runner, "--data-dir", data, "-"], input="dump\n",
                         capture_output=True, text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError("the game did not start on the save: " + out.stderr.strip())
    return json.loads(out.stdout.splitlines()[-1]).get("store")


def loop(runner, data, kills, max_delay, seed, report):
    rng = random.Random(seed)
    result = {"kills": 0, "corrupt": 0, "lost": 0, "ended": 0}
    db = os.path.join(data, "Pairsight.db")
    acked_before = None
    for i in range(kills):
        acked, lock = [acked_before], threading.Lock()
        proc = subprocess.Popen([runner, "--seed", str(rng.randrange(1 << 31)), "--data-dir",
                                 data, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, bufsize=1)
        driver = threading.Thread(target=play, args=(proc, acked, lock))
        driver.start()
        time.sleep(rng.uniform(0, max_delay))
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
            result["kills"] += 1
        else:
            result["ended"] += 1
        proc.wait()
        driver.join()
        try:
            proc.stdin.close()
        except OSError:
            pass

        problems = []
        check = integrity(db)
        if check != "ok":
            problems.append("integrity: " + check)
            result["corrupt"] += 1
        aside = [f for f in os.listdir(data) if ".corrupt-" in f or ".kept-" in f]
        if aside:
            problems.append("start-up had to set files aside: " + ", ".join(aside))
            result["corrupt"] += 1
        try:
            now = progress(stored(runner, data))
        except (RuntimeError, ValueError, IndexError) as e:
            problems.append(str(e))
            result["corrupt"] += 1
            now = None
        missing = lost(acked[0], now)
        if missing:
            problems.append("lost %s: acknowledged %s, stored %s" % (missing, acked[0], now))
            result["lost"] += 1
        if problems:
            report("kill %d (seed %d): %s" % (i + 1, seed, "; ".join(problems)))
        acked_before = now if now is not None else acked[0]
    return result


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--runner", required=True, help="the glimmerlot-script program")
    ap.add_argument("--kills", type=int, default=100, help="runs to kill (default 100)")
    ap.add_argument("--jobs", type=int, default=1,
                    help="loops side by side, each on its own data directory")
    ap.add_argument("--max-delay", type=float, default=0.8,
                    help="longest a run lives before its kill, in seconds (default 0.8)")
    ap.add_argument("--seed", type=int, default=1, help="seed of the kill moments")
    args = ap.parse_args()

    def report(msg):
        print(msg, file=sys.stderr, flush=True)

    started = time.time()
    with tempfile.TemporaryDirectory(prefix="glimmerlot-kill-") as root:
        shares = [args.kills // args.jobs + (1 if j < args.kills % args.jobs else 0)
                  for j in range(args.jobs)]
        with ThreadPoolExecutor(args.jobs) as pool:
            futures = []
            for j, n in enumerate(shares):
                data = os.path.join(root, "data%d" % j)
                os.makedirs(data)
                futures.append(pool.submit(loop, args.runner, data, n, args.max_delay,
                                           args.seed * 1000 + j, report))
            results = [f.result() for f in futures]
    total = {k: sum(r[k] for r in results) for k in results[0]}
    print("kills %d, corrupt %d, lost %d (runs that ended before their kill: %d; %.0f s)"
          % (total["kills"], total["corrupt"], total["lost"], total["ended"],
             time.time() - started))
    return 0 if total["corrupt"] == 0 and total["lost"] == 0 and total["kills"] > 0 else 1


if __name__ == "__main__":
    sys.exit(main())
