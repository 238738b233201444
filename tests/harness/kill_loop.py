#!/usr/bin/env python3
"""Kill loop: plays the game through glimmerlot-script on one data directory,
SIGKILLs it at random moments, and checks after every kill that the save
opens, passes PRAGMA integrity_check and holds no less progress than the game
had acknowledged (printed in a dump) before it was killed.

  tests/harness/kill_loop.py --runner build/dev/apps/script/glimmerlot-script --kills 100

With --disk-full the data directory sits on a small file system of its own
(a tmpfs in a private mount namespace) that fills up and frees again at
random moments while the game plays; only dumps that report the save durable
are acknowledged, and some must report it not durable for the case to count.

Exit status 0 when every kill left a whole save with all acknowledged progress.
"""

import argparse
import errno
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor

INNER = "GLIMMERLOT_KILL_LOOP_NAMESPACE"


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
    level one (the tutorial on a fresh save), every difference in play, the
    next level, and so on. It only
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
        panels = d.get("panels", [])
        if "no-save" in panels or "saved" in panels:
            return "tap saveAlert/okBtn"  # told the save failed, or works again
        if "teaser" in screens:
            return "wait 5000"
        if "introscr" in screens:
            return "tap start_btn"
        if state == "CHAPTERSELECT_SCREEN" and screens == ["countryscr"]:
            return "tap country_1"
        if state == "LEVELSELECT_SCREEN" and screens == ["levelslct"]:
            return "tap level_1"
        if state == "TUTORIAL_SCREEN":
            # The guided first level: its hint, the difference it shows, its
            # closing panel; the slides between go by themselves.
            return {4: "tap tutorial_mc/hint_btn", 5: "tap difference_2\nwait 1000",
                    6: "tap continue_btn"}.get(d.get("tutorial"), "wait 500")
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


def acknowledge(d, acked, lock, seen):
    """Takes a dump's save as acknowledged when the dump reports it durable."""
    save = d.get("save", {})
    durable = save.get("durable") is True
    with lock:
        seen["dumps"] += 1
        if not durable:
            seen["not durable"] += 1
            return
        p = progress(d.get("store"))
        if p is not None:
            acked[0] = p


def play(proc, acked, lock, seen):
    """Drives the runner until it ends; every durable dump read is acknowledged."""
    player = Player()
    try:
        proc.stdin.write("dump\n")
        proc.stdin.flush()
        for line in proc.stdout:
            d = json.loads(line)
            acknowledge(d, acked, lock, seen)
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
            acknowledge(json.loads(line), acked, lock, seen)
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


class Disk:
    """The free space of the small file system the data directory sits on:
    full() takes all of it with a filler file, freed() gives it back."""

    def __init__(self, root):
        self.filler = os.path.join(root, "filler")

    def full(self):
        block = b"\0" * 65536
        try:
            with open(self.filler, "ab") as f:
                while True:
                    f.write(block)
                    f.flush()
        except OSError as e:
            if e.errno != errno.ENOSPC:
                raise
        # A few bytes may still fit; take them too.
        try:
            with open(self.filler, "ab") as f:
                while True:
                    f.write(b"\0")
                    f.flush()
        except OSError:
            pass

    def freed(self):
        try:
            os.remove(self.filler)
        except FileNotFoundError:
            pass


def loop(runner, data, kills, max_delay, seed, report, disk=None):
    rng = random.Random(seed)
    result = {"kills": 0, "corrupt": 0, "lost": 0, "ended": 0, "dumps": 0, "not durable": 0,
              "most coins": 0}
    db = os.path.join(data, "Pairsight.db")
    acked_before = None
    for i in range(kills):
        acked, lock = [acked_before], threading.Lock()
        seen = {"dumps": 0, "not durable": 0}
        if disk:
            # Full or not when the run starts, and maybe the other way round
            # at a random moment while it plays.
            (disk.full if rng.random() < 0.5 else disk.freed)()
        proc = subprocess.Popen([runner, "--seed", str(rng.randrange(1 << 31)), "--data-dir",
                                 data, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True, bufsize=1)
        driver = threading.Thread(target=play, args=(proc, acked, lock, seen))
        driver.start()
        life = rng.uniform(0, max_delay)
        if disk and rng.random() < 0.5:
            turn = rng.uniform(0, life)
            time.sleep(turn)
            (disk.freed if os.path.exists(disk.filler) else disk.full)()
            life -= turn
        time.sleep(life)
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
        result["dumps"] += seen["dumps"]
        result["not durable"] += seen["not durable"]

        problems = []
        # The game's next start comes first, on the disk as the kill left it;
        # sqlite3 here needs room for its shared-memory file to check.
        try:
            now = progress(stored(runner, data))
        except (RuntimeError, ValueError, IndexError) as e:
            problems.append(str(e))
            result["corrupt"] += 1
            now = None
        if disk:
            disk.freed()
        check = integrity(db)
        if check != "ok":
            problems.append("integrity: " + check)
            result["corrupt"] += 1
        aside = [f for f in os.listdir(data) if ".corrupt-" in f or ".kept-" in f]
        if aside:
            problems.append("start-up had to set files aside: " + ", ".join(aside))
            result["corrupt"] += 1
        missing = lost(acked[0], now)
        if missing:
            problems.append("lost %s: acknowledged %s, stored %s" % (missing, acked[0], now))
            result["lost"] += 1
        if problems:
            report("kill %d (seed %d): %s" % (i + 1, seed, "; ".join(problems)))
        acked_before = now if now is not None else acked[0]
        if now is not None:
            result["most coins"] = max(result["most coins"], now["finalCoins"])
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
    ap.add_argument("--disk-full", action="store_true",
                    help="the data directory on a small file system that fills and frees")
    args = ap.parse_args()
    if args.disk_full and os.environ.get(INNER) != "1":
        return in_namespace()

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
                disk = None
                if args.disk_full:
                    # Its own small file system per loop, so one loop's filler
                    # is another's full disk only when it means to be.
                    small = os.path.join(root, "small%d" % j)
                    os.makedirs(small)
                    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=8m", "tmpfs", small],
                                   check=True)
                    data = os.path.join(small, "data")
                    os.makedirs(data)
                    disk = Disk(small)
                futures.append(pool.submit(loop, args.runner, data, n, args.max_delay,
                                           args.seed * 1000 + j, report, disk))
            try:
                results = [f.result() for f in futures]
            finally:
                for j in range(args.jobs):
                    small = os.path.join(root, "small%d" % j)
                    if os.path.ismount(small):
                        subprocess.run(["umount", small], check=False)
    total = {k: sum(r[k] for r in results) for k in results[0]}
    total["most coins"] = max(r["most coins"] for r in results)
    print("kills %d, corrupt %d, lost %d (runs that ended before their kill: %d; dumps %d, "
          "not durable %d; most coins saved %d; %.0f s)"
          % (total["kills"], total["corrupt"], total["lost"], total["ended"], total["dumps"],
             total["not durable"], total["most coins"], time.time() - started))
    ok = total["corrupt"] == 0 and total["lost"] == 0 and total["kills"] > 0
    if args.disk_full and total["not durable"] == 0:
        print("the disk never came to be full while the game saved", file=sys.stderr)
        ok = False
    return 0 if ok else 1


def in_namespace():
    """Runs this program again in a private mount namespace, where it may
    mount its small file systems: as root, or as a user where user namespaces
    are allowed. Without either the disk-full case cannot run, and says so."""
    probe = "d=$(mktemp -d) && mount -t tmpfs -o size=64k tmpfs \"$d\" && umount \"$d\"; rmdir \"$d\""
    for wrap in (["unshare", "-m"], ["unshare", "-rm"]):
        if shutil.which(wrap[0]) is None:
            break
        if subprocess.run(wrap + ["sh", "-c", probe], capture_output=True).returncode == 0:
            env = dict(os.environ, **{INNER: "1"})
            return subprocess.run(wrap + [sys.executable] + sys.argv, env=env).returncode
    print("SKIP: the disk-full case needs a small file system of its own, and neither "
          "'unshare -m' (as root) nor 'unshare -rm' can mount a tmpfs here")
    return 0


if __name__ == "__main__":
    sys.exit(main())
