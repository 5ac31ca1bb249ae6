#!/usr/bin/env python3
"""A local HTTPS server on 127.0.0.1 for the update check's tests.

Makes a test certificate authority with openssl in FOLDER, a server certificate signed by it and
one signed by a second authority that nobody trusts, starts one server with each and a plain
proxy, prints one line "<trusted port> <untrusted port> <authority file> <proxy port>" and
serves until stdin closes.

Paths (the same on both servers):
  /<version>/version.txt    the version text followed by a newline, e.g. /1.0.48.0/version.txt
  /html/version.txt         a portal page with status 200
  /missing/version.txt      status 404
  /empty/version.txt        status 204, no body
  /big/version.txt          10 MB with its length announced
  /stream/version.txt       10 MB without a length
  /drip/version.txt         one byte every 50 ms, forever
  /silent/version.txt       the headers, then nothing
  /tohttp/version.txt       302 to the plain http address of /1.0.48.0/
  /tohttps/version.txt      302 to the https address of /1.0.48.0/
  /endless-status/...       a status line that never ends
  /endless-headers/...      header fields that never end
  /endless-body/...         status 200 and a body without a length that never ends

The proxy tunnels CONNECT requests to 127.0.0.1; for the host "endless-status.test" and
"endless-headers.test" it answers like the paths above, for "refused.test" with status 403.
Every endless answer stops after ENDLESS_LIMIT bytes or when the client goes.
"""
import http.server
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import threading
import time

MB10 = 10 * 1024 * 1024
ENDLESS_LIMIT = 256 * 1024 * 1024
ENDLESS = {
    "endless-status": (b"HTTP/1.1 200 ", b"x" * 4096),
    "endless-headers": (b"HTTP/1.1 200 OK\r\n", b"X-Filler: " + b"x" * 4086 + b"\r\n"),
    "endless-body": (b"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", b"1" * 4096),
}


def send_endless(stream, name):
    start, block = ENDLESS[name]
    try:
        stream.write(start)
        for _ in range(ENDLESS_LIMIT // len(block)):
            stream.write(block)
            stream.flush()
    except OSError:
        pass


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def authority(folder, name):
    key, cert = os.path.join(folder, name + ".key"), os.path.join(folder, name + ".pem")
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=" + name,
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign")
    return key, cert


def server_certificate(folder, name, ca_key, ca_cert):
    key, csr, cert = (os.path.join(folder, name + ext) for ext in (".key", ".csr", ".pem"))
    ext = os.path.join(folder, name + ".ext")
    with open(ext, "w") as f:
        f.write("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", key, "-out", csr, "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", csr, "-CA", ca_cert, "-CAkey", ca_key, "-CAcreateserial",
            "-out", cert, "-days", "2", "-extfile", ext)
    return key, cert


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, length=True, extra=()):
        self.send_response(status)
        for name, value in extra:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass

    def redirect(self, scheme):
        port = self.server.server_address[1]
        self.answer(302, b"", extra=[("Location", f"{scheme}://127.0.0.1:{port}/1.0.48.0/version.txt")])

    def endless(self, step):
        self.send_response(200)
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            while True:
                if step:
                    self.wfile.write(b"1")
                    self.wfile.flush()
                time.sleep(0.05)
        except OSError:
            pass

    def do_GET(self):
        folder = self.path.split("/")[1] if self.path.count("/") >= 2 else ""
        if folder in ENDLESS:
            self.close_connection = True
            send_endless(self.wfile, folder)
        elif folder == "html":
            self.answer(200, b"<html><body>Please log in</body></html>\n", extra=[("Content-Type", "text/html")])
        elif folder == "missing":
            self.answer(404, b"not found\n")
        elif folder == "empty":
            self.send_response(204)
            self.end_headers()
        elif folder == "big":
            self.answer(200, b"1" * MB10)
        elif folder == "stream":
            self.close_connection = True
            self.answer(200, b"1" * MB10, length=False)
        elif folder in ("drip", "silent"):
            self.close_connection = True
            self.endless(folder == "drip")
        elif folder == "tohttp":
            self.redirect("http")
        elif folder == "tohttps":
            self.redirect("https")
        else:
            self.answer(200, folder.encode() + b"\n")


class Proxy(socketserver.StreamRequestHandler):
    def handle(self):
        request = self.rfile.readline(4096).split()
        while self.rfile.readline(4096) not in (b"\r\n", b"\n", b""):
            pass
        if len(request) != 3 or request[0] != b"CONNECT":
            self.wfile.write(b"HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n")
            return
        host, _, port = request[1].decode().rpartition(":")
        name = host.split(".")[0]
        if name in ENDLESS:
            send_endless(self.wfile, name)
        elif host != "127.0.0.1":
            self.wfile.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
        else:
            self.tunnel(int(port))

    def tunnel(self, port):
        with socket.create_connection(("127.0.0.1", port)) as upstream:
            self.wfile.write(b"HTTP/1.1 200 Connection established\r\n\r\n")
            self.wfile.flush()
            pump = threading.Thread(target=self.copy, args=(upstream, self.connection), daemon=True)
            pump.start()
            self.copy(self.connection, upstream)
            pump.join()

    @staticmethod
    def copy(source, target):
        try:
            while data := source.recv(65536):
                target.sendall(data)
        except OSError:
            pass
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def serve_proxy():
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), Proxy)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def serve(key, cert):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def main():
    folder = sys.argv[1]
    ca_key, ca_cert = authority(folder, "TestAuthority")
    other_key, other_cert = authority(folder, "OtherAuthority")
    trusted = serve(*server_certificate(folder, "trusted", ca_key, ca_cert))
    untrusted = serve(*server_certificate(folder, "untrusted", other_key, other_cert))
    print(trusted, untrusted, ca_cert, serve_proxy(), flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
