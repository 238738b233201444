"""The maker's servers as the game meets them, on a free loopback port.

Serves the advert configuration (/games/init, its behaviour chosen by the
game id), the promo pictures, the push-registration report
(/android_devices/add) and a reachability probe (/probe). Every request is
logged as the raw path it arrived with; /log returns the log as JSON and
/control changes how the server answers.

Prints the port on its first line of output, then serves until stdin
closes (so it ends with the test that started it). With --settings FILE it
also writes a settings file that points the game's hosts here.
"""
import http.server
import json
import socket
import socketserver
import struct
import sys
import threading
import time
import urllib.parse
import zlib

lock = threading.Lock()
log = []
state = {"probe": 200, "push": 200}


def png(width, height, announce=None):
    """A PNG of solid colour bands; `announce` puts other dimensions in its header."""
    rows = []
    for y in range(height):
        colour = [(230, 57, 70), (241, 250, 238), (69, 123, 157)][y * 3 // height]
        rows.append(b"\x00" + bytes(colour + (255,)) * width)
    w, h = announce or (width, height)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


PROMO = png(120, 90)
BOMB = png(4, 4, announce=(60000, 60000))
LARGE = png(600, 400)


def configuration(game_id, base):
    """The advert-configuration answer for a game id: (status, body) or a behaviour name."""
    promo = {"image_url": base + "/promo.png", "click_url": "https://promo.example/spring",
             "campaign": "spring"}
    plain = {
        "good": {"result": {"interstitial_freq": 2, "ingame_promo": promo}},
        "text": {"result": {"interstitial_freq": "4"}},
        "noresult": {"interstitial_freq": 2, "ingame_promo": promo},
        "nofreq": {"result": {"ingame_promo": promo}},
        "wordfreq": {"result": {"interstitial_freq": "often"}},
        "nopicturekey": {"result": {"interstitial_freq": 2, "ingame_promo": {
            "click_url": "https://promo.example/spring", "campaign": "spring"}}},
        "emptypicture": {"result": {"interstitial_freq": 2, "ingame_promo": dict(promo, image_url="")}},
        "notapicture": {"result": {"interstitial_freq": 2, "ingame_promo": dict(
            promo, image_url=base + "/page.html")}},
        "largepicture": {"result": {"interstitial_freq": 2, "ingame_promo": dict(
            promo, image_url=base + "/large.png")}},
        "bombpicture": {"result": {"interstitial_freq": 2, "ingame_promo": dict(
            promo, image_url=base + "/bomb.png")}},
    }
    if game_id in plain:
        return 200, json.dumps(plain[game_id]).encode()
    if game_id.startswith("late"):
        # The frequency after the game has counted some result screens.
        time.sleep(0.5)
        return 200, json.dumps({"result": {"interstitial_freq": int(game_id[4:])}}).encode()
    if game_id.startswith("freq"):
        return 200, json.dumps({"result": {"interstitial_freq": int(game_id[4:])}}).encode()
    if game_id == "notjson":
        return 200, b"<html><body>Service unavailable</body></html>"
    if game_id == "empty":
        return 200, b""
    if game_id == "500":
        # A body that would read well, under a status that says it failed.
        return 500, json.dumps(plain["good"]).encode()
    if game_id == "huge":
        # Good JSON, padded far past what a configuration can need.
        return 200, json.dumps(plain["good"]).encode() + b" " * (3 << 20)
    if game_id in ("drip", "reset"):
        return game_id
    return 404, b"unknown game"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, kind="application/json"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query, keep_blank_values=True)
        if url.path == "/log":
            with lock:
                self.send(200, json.dumps(log).encode())
            return
        if url.path == "/control":
            with lock:
                for key, values in query.items():
                    if key == "clear":
                        log.clear()
                    else:
                        state[key] = int(values[0])
            self.send(200, b"ok", "text/plain")
            return
        if url.path != "/probe":
            with lock:
                log.append(self.path)
        if url.path == "/probe":
            self.send(state["probe"], b"probe", "text/plain")
        elif url.path == "/games/init":
            base = "http://%s:%d" % self.server.server_address
            answer = configuration(query.get("game_id", [""])[0], base)
            if answer == "drip":
                self.drip()
            elif answer == "reset":
                self.reset()
            else:
                self.send(*answer)
        elif url.path == "/android_devices/add":
            self.send(state["push"], b"ok", "text/plain")
        elif url.path == "/promo.png":
            self.send(200, PROMO, "image/png")
        elif url.path == "/bomb.png":
            self.send(200, BOMB, "image/png")
        elif url.path == "/large.png":
            self.send(200, LARGE, "image/png")
        elif url.path == "/page.html":
            self.send(200, b"<html><body>A page, not a picture</body></html>", "text/html")
        else:
            self.send(404, b"no such path", "text/plain")

    def drip(self):
        # A byte every tenth of a second: the answer takes far longer than any timeout.
        body = json.dumps({"result": {"interstitial_freq": 2}}).encode().ljust(400)
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.flush()
        try:
            for b in body:
                self.wfile.write(bytes([b]))
                self.wfile.flush()
                time.sleep(0.1)
        except OSError:
            pass
        self.close_connection = True

    def reset(self):
        # The connection ends with a reset instead of an answer.
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.connection.close()
        self.close_connection = True


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early (timeouts, size caps) are expected


def main():
    server = Server(("127.0.0.1", 0), Handler)
    port = server.server_address[1]
    if len(sys.argv) == 3 and sys.argv[1] == "--settings":
        with open(sys.argv[2], "w") as f:
            json.dump({"adConfigHost": "127.0.0.1:%d" % port, "adConfigGameId": "good",
                       "pushServerHost": "127.0.0.1:%d" % port,
                       "reachabilityProbeUrl": "http://127.0.0.1:%d/probe" % port,
                       "requestTimeoutMs": 1000}, f)
    print(port, flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
