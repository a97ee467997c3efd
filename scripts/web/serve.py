#!/usr/bin/env python3
"""Serves the built page (`make web-serve`): each file in the encoding the browser accepts best of
the forms the build made (FILE.br, FILE.gz, FILE), with its own type, Vary and revalidation
headers. --https serves over TLS with a certificate made for this machine (kept outside the
repository), so that a phone on the same network gets its motion sensor.

Prints "serving URL" for each address it listens on; --port 0 takes a free port."""
import argparse
import email.utils
import http.server
import ipaddress
import os
import socket
import ssl
import subprocess
import sys
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
}
# Best first: what the build made beside each file.
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


def accepted(header: str) -> dict:
    """The codings of an Accept-Encoding header with their weights (q=0 refuses one)."""
    weights = {}
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        if not name:
            continue
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key.strip() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        weights[name] = q
    return weights


def choose(path: Path, header: str):
    """The file to send for `path` and its coding (None for the file as it is)."""
    weights = accepted(header)
    for coding, suffix in ENCODINGS:
        form = Path(str(path) + suffix)
        if weights.get(coding, weights.get("*", 0.0)) > 0 and form.is_file():
            return form, coding
    return path, None


class PageHandler(http.server.BaseHTTPRequestHandler):
    root: Path = Path(".")
    server_version = "QuadRacePage"

    def do_HEAD(self):
        self.answer(send_body=False)

    def do_GET(self):
        self.answer(send_body=True)

    def answer(self, send_body: bool):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if name.endswith("/"):
            name += "index.html"
        relative = Path(name.lstrip("/"))
        # Only the page's own files: no way out of its folder, none of the compressed forms by name.
        if any(part in ("..", "") for part in relative.parts) or relative.suffix in (".gz", ".br"):
            return self.send_error(404)
        path = (self.root / relative).resolve()
        if self.root not in path.parents or not path.is_file():
            return self.send_error(404)
        sent, coding = choose(path, self.headers.get("Accept-Encoding", ""))
        stat = sent.stat()
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{coding or "identity"}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.common_headers(tag)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
        if coding:
            self.send_header("Content-Encoding", coding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.common_headers(tag)
        self.end_headers()
        if send_body:
            with open(sent, "rb") as f:
                self.wfile.write(f.read())

    def common_headers(self, tag: str):
        # The files keep their names from build to build: the browser asks each time whether
        # its copy is still the one (a 304 when it is); the offline start is the service worker's.
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")

    def log_message(self, format, *args):
        if not self.server.quiet:
            sys.stderr.write("%s %s\n" % (self.address_string(), format % args))


def addresses() -> list:
    """This machine's IPv4 addresses other phones on its networks can reach."""
    found = set()
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
        found.update(a for a in out.split() if ":" not in a)
    except (OSError, subprocess.SubprocessError):
        pass
    return sorted(found)


def certificate(folder: Path):
    """A self-signed certificate for this machine's name and addresses, made once."""
    cert, key = folder / "cert.pem", folder / "key.pem"
    names = ["localhost", socket.gethostname()]
    ips = ["127.0.0.1"] + addresses()
    wanted = ",".join([f"DNS:{n}" for n in names] + [f"IP:{ipaddress.ip_address(a)}" for a in ips])
    stamp = folder / "names.txt"
    if cert.is_file() and key.is_file() and stamp.is_file() and stamp.read_text() == wanted:
        return cert, key
    folder.mkdir(parents=True, exist_ok=True)
    os.chmod(folder, 0o700)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-days", "825", "-subj", f"/CN=Quad Race on {socket.gethostname()}",
                    "-addext", f"subjectAltName={wanted}", "-keyout", str(key), "-out", str(cert)],
                   check=True, capture_output=True)
    os.chmod(key, 0o600)
    stamp.write_text(wanted)
    return cert, key


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build-web/page")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default=None, help="address to listen on (127.0.0.1; all of them with --https)")
    parser.add_argument("--https", action="store_true")
    parser.add_argument("--cert-dir", default=os.path.join(os.environ.get("XDG_CONFIG_HOME") or
                                                           os.path.expanduser("~/.config"), "quadrace", "web-cert"))
    parser.add_argument("--quiet", action="store_true")
    args = parser.parse_args()
    root = Path(args.dir).resolve()
    if not (root / "index.html").is_file():
        print(f"serve: no page in {root}: run make web first", file=sys.stderr)
        return 1
    PageHandler.root = root
    bind = args.bind or ("0.0.0.0" if args.https else "127.0.0.1")
    server = http.server.ThreadingHTTPServer((bind, args.port), PageHandler)
    server.quiet = args.quiet
    scheme = "https" if args.https else "http"
    if args.https:
        cert, key = certificate(Path(args.cert_dir))
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert, key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
        print(f"certificate {cert} (the phone asks once whether to trust it)", flush=True)
    port = server.server_address[1]
    hosts = ["127.0.0.1"] + (addresses() if bind == "0.0.0.0" else [])
    for host in hosts:
        print(f"serving {scheme}://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
