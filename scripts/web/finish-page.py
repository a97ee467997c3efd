#!/usr/bin/env python3
"""Finishes the built page in PAGE_DIR: index.html and sw.js from web/ with this build's version and
file sizes written in, and each text or binary file beside its gzip and brotli forms (FILE.gz,
FILE.br) for a server that sends them as they are (scripts/web/serve.py)."""
import gzip
import hashlib
import json
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
WEB = ROOT / "web"
# What a start without a network needs; the page counts the first two as they download.
GAME = ["quadrace.wasm", "quadrace.data", "quadrace.js"]
KEPT = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"] + GAME
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".json")


def main(page: Path) -> None:
    template = (WEB / "index.html").read_text()
    worker = (WEB / "sw.js").read_text()
    digest = hashlib.sha256(template.encode() + worker.encode())
    for name in GAME + ["manifest.webmanifest", "icon-192.png", "icon-512.png"]:
        digest.update((page / name).read_bytes())
    version = digest.hexdigest()[:16]
    build = {"version": version, "files": {name: (page / name).stat().st_size for name in GAME}}
    start, end = "/*BUILD*/", "/*END*/"
    head, rest = template.split(start, 1)
    (page / "index.html").write_text(head + start + json.dumps(build) + end + rest.split(end, 1)[1])
    (page / "sw.js").write_text(worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(KEPT)))
    for path in sorted(page.iterdir()):
        if path.suffix not in COMPRESSED:
            continue
        data = path.read_bytes()
        Path(str(path) + ".gz").write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
        subprocess.run(["brotli", "--force", "--quality=11", "--output=" + str(path) + ".br", str(path)], check=True)
    print(f"page version {version}")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
