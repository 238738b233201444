"""A small HTTP server for the network tests, on a free loopback port.

Prints the port on its first line of output, then serves until stdin closes
(so it ends with the test that started it).
"""
import http.server
import socketserver
import struct
import sys
import threading
import time
import zlib

state = {"probe": 200}


def png_2x2():
    # Red, green / blue, half-transparent white: every channel tells.
    rows = [bytes([255, 0, 0, 255, 0, 255, 0, 255]), bytes([0, 0, 255, 255, 255, 255, 255, 128])]
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send(self, status, body, length=True):
        self.send_response(status)
        self.send_header("Content-Type", "application/octet-stream")
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path.startswith("/echo"):
            self.send(200, path.encode())
        elif path == "/text":
            self.send(200, "Grüße from loopback".encode())
        elif path == "/500":
            self.send(500, b"server fault")
        elif path == "/garbage":
            self.wfile.write(b"\x00\x01this is not HTTP at all\r\n\r\n")
            self.close_connection = True
        elif path.startswith("/big"):
            size = int(path[len("/big"):].split("?")[0])
            self.send(200, b"x" * size)
        elif path.startswith("/unsized"):
            # No length announced: the cap must hold while the bytes stream in.
            size = int(path[len("/unsized"):])
            self.send(200, b"y" * size, length=False)
            self.close_connection = True
        elif path == "/hang":
            time.sleep(30)
        elif path == "/png":
            self.send(200, png_2x2())
        elif path == "/json":
            self.send(200, b'{"result": {"n": 3}}')
        elif path == "/json-large":
            # Close to the 1 MB text limit, objects inside arrays inside objects.
            item = b'{"a": [1, 2.5, {"b": "text", "c": [true, null, {"d": [3, 4]}]}]}, '
            count = (1000 * 1000 - 20) // len(item)
            self.send(200, b'{"items": [' + item * count + b'0]}')
        elif path == "/redirect-file":
            self.send_response(302)
            self.send_header("Location", "file:///etc/passwd")
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path in ("/redirect-same", "/redirect-other", "/redirect-loop"):
            # A redirect on the host asked is followed; to another host, or
            # without end, it is refused.
            port = self.server.server_address[1]
            target = {"/redirect-same": "/text",
                      "/redirect-other": "http://localhost:%d/text" % port,
                      "/redirect-loop": "/redirect-loop"}[path]
            self.send_response(302)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif path == "/probe":
            self.send(state["probe"], b"probe")
        elif path.startswith("/control?probe="):
            state["probe"] = int(path.split("=")[1])
            self.send(200, b"ok")
        else:
            self.send(404, b"no such path")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that hang up early (size caps, timeouts) are expected


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    sys.stdin.read()


if __name__ == "__main__":
    main()
