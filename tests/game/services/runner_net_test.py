"""glimmerlot-script --net real against the loopback servers, as a tester runs it.

Usage: runner_net_test.py GLIMMERLOT_SCRIPT SERVICES_SERVER
"""
import json
import subprocess
import sys
import tempfile
import urllib.request


def main():
    runner, server_script = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        settings = work + "/settings.json"
        server = subprocess.Popen([sys.executable, server_script, "--settings", settings],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        try:
            port = int(server.stdout.readline())

            def play(script, *extra):
                return subprocess.run([runner, "--net", "real", "--settings", settings,
                                       "--data-dir", work + "/data", *extra, "-"],
                                      input=script, capture_output=True, text=True, timeout=60)

            def dumps(out):
                return [json.loads(line) for line in out.splitlines() if line.startswith("{")]

            for start in (1, 2):
                done = play("wait 5000\ntap start_btn\nwait 1000\ndump\n")
                assert done.returncode == 0, done.stderr
                d = dumps(done.stdout)[-1]
                assert d["screens"] == ["countryscr"], d["screens"]
                ads, push = d["adverts"], d["push"]
                assert ads["frequency"] == 2 and ads["promo"]["picture"], ads
                assert ads["promo"]["campaign"] == "spring", ads
                assert push["regId"] == "headless-registration-id", push
                assert push["reports"] == 1 and push["answered"] == [True], push

            with urllib.request.urlopen("http://127.0.0.1:%d/log" % port) as r:
                log = json.load(r)
            configs = [p for p in log if p.startswith("/games/init")]
            reports = [p for p in log if p.startswith("/android_devices/add")]
            assert configs == ["/games/init?game_id=good"] * 2, log
            assert len(reports) == 2 and reports[0] == reports[1], log
            assert reports[0].startswith("/android_devices/add?&registration_id=headless"), log

            # The servers decide reachability; the scripted switch is refused.
            done = play("net off\n")
            assert done.returncode == 2 and "--net real" in done.stderr, done.stderr
            done = play("wait 1\n", "--net", "wired")
            assert done.returncode == 2 and "--net takes scripted or real" in done.stderr, done.stderr
        finally:
            server.stdin.close()
            server.wait(timeout=10)
    print("ok")


if __name__ == "__main__":
    main()
