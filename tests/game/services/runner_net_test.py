"""glimmerlot-script --net real against the loopback servers, as a tester runs it.

Usage: runner_net_test.py GLIMMERLOT_SCRIPT SERVICES_SERVER
"""
import json
import os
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

            # The shipped settings name placeholder hosts: not one request leaves,
            # in the opening nor at the reachability probe's 30-second tick (every
            # request would pass through the loopback server as a proxy), and
            # nothing is said about adverts or push.
            urllib.request.urlopen("http://127.0.0.1:%d/control?clear=1" % port).read()
            proxy = "http://127.0.0.1:%d" % port
            env = dict(os.environ, http_proxy=proxy, https_proxy=proxy, HTTPS_PROXY=proxy,
                       ALL_PROXY=proxy)
            done = subprocess.run([runner, "--net", "real", "--data-dir", work + "/plain", "-"],
                                  input="wait 5000\ntap start_btn\nwait 31000\ndump\n",
                                  capture_output=True, text=True, timeout=60, env=env)
            assert done.returncode == 0 and done.stderr == "", done.stderr
            d = dumps(done.stdout)[-1]
            assert d["push"]["reports"] == 0 and not d["adverts"]["configured"], d
            with urllib.request.urlopen("http://127.0.0.1:%d/log" % port) as r:
                assert json.load(r) == [], "a placeholder host was asked"

            # A server that is not there: said once a service, with the network
            # library's reason and without the host.
            closed = work + "/closed.json"
            with open(closed, "w") as f:
                json.dump({"adConfigHost": "127.0.0.1:1", "pushServerHost": "127.0.0.1:1"}, f)
            done = subprocess.run([runner, "--net", "real", "--settings", closed,
                                   "--data-dir", work + "/closed", "-"],
                                  input="wait 5000\ntap start_btn\nwait 1000\ndump\n",
                                  capture_output=True, text=True, timeout=60)
            assert done.returncode == 0, done.stderr
            assert sorted(done.stderr.splitlines()) == [
                "glimmerlot-script: adverts: no advert configuration (Couldn't connect to server)",
                "glimmerlot-script: push: registration report failed (Couldn't connect to server);"
                " it is sent again at the next start"], done.stderr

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
