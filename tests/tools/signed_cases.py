#!/usr/bin/python3
"""Manifests for the Windows update tests, signed at test time with the test release
key by scripts/publish-release.sh, and their edited or badly signed variants.

    signed_cases.py OUT_DIR PRIVATE_KEY.pem

OUT_DIR receives ZUMIRA.exe (the 100001 bytes (i * 7 + 3) mod 256, which the tests
also make) and one manifest per case: good.json as the script wrote it, and
version_edited, digest_edited, sig_changed, unsigned, other_key, sig_upper,
padded_64k (the good manifest padded with spaces to 65536 bytes) and padded_64k_1
(65537 bytes), each .json.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PUBLISH = os.path.join(ROOT, "scripts", "publish-release.sh")


def publish(exe, version, key, out):
    subprocess.run(["bash", PUBLISH, "--key", key, exe, version, out], check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
    with open(os.path.join(out, "version.json"), "rb") as f:
        return f.read()


def main(out, key):
    os.makedirs(out, exist_ok=True)
    exe = os.path.join(out, "ZUMIRA.exe")
    with open(exe, "wb") as f:
        f.write(bytes((i * 7 + 3) % 256 for i in range(100001)))
    with tempfile.TemporaryDirectory() as work:
        good = publish(exe, "0.6", key, work)
        other_key = os.path.join(work, "other.pem")
        subprocess.run(["openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", other_key],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        by_other_key = publish(exe, "0.6", other_key, work)
    fields = json.loads(good)

    def variant(**changes):
        manifest = dict(fields, **changes)
        return json.dumps({k: v for k, v in manifest.items() if v is not None}).encode() + b"\n"

    digit = fields["sha256"][5]
    sig_digit = fields["sig"][40]
    cases = {
        "good": good,
        "version_edited": variant(version="0.7"),
        "digest_edited": variant(sha256=fields["sha256"][:5] + ("1" if digit == "0" else "0") + fields["sha256"][6:]),
        "sig_changed": variant(sig=fields["sig"][:40] + ("1" if sig_digit == "0" else "0") + fields["sig"][41:]),
        "unsigned": variant(sig=None),
        "other_key": by_other_key,
        "sig_upper": variant(sig=fields["sig"].upper()),
        "padded_64k": good.rstrip(b"\n") + b" " * (65536 - len(good.rstrip(b"\n"))),
        "padded_64k_1": good.rstrip(b"\n") + b" " * (65537 - len(good.rstrip(b"\n"))),
    }
    for name, data in cases.items():
        with open(os.path.join(out, name + ".json"), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
