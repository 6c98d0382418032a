#!/usr/bin/env python3
"""zol5pack as a process: exit codes and streams, paths in the host's form, progress only on a
terminal, and SIGINT or SIGTERM at work leaving the old package whole and no work file behind.
Usage: zol5pack_cli.py ZOL5PACK ZOL_EXE"""
import glob
import os
import pty
import signal
import subprocess
import sys
import tempfile
import threading
import time

TOOL, ZOL_EXE = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what, flush=True)


def run(args, env, stderr_tty=False):
    if not stderr_tty:
        p = subprocess.run([TOOL] + args, env=env, capture_output=True, text=True)
        return p.returncode, p.stdout, p.stderr
    master, slave = pty.openpty()
    p = subprocess.Popen([TOOL] + args, env=env, stdout=subprocess.PIPE, stderr=slave, text=True)
    os.close(slave)
    chunks = []

    def drain():
        while True:
            try:
                data = os.read(master, 65536)
            except OSError:
                return
            if not data:
                return
            chunks.append(data)

    reader = threading.Thread(target=drain)
    reader.start()
    out = p.stdout.read()
    p.wait()
    reader.join()
    os.close(master)
    return p.returncode, out, b"".join(chunks).decode()


def left(folder):
    return sorted(os.listdir(folder))


def wait_for(condition, proc, what):
    while proc.poll() is None:
        if condition():
            return True
        time.sleep(0.002)
    check(False, what + ": the command ended before it got there")
    return False


def size_of(pattern):
    names = glob.glob(pattern)
    return os.path.getsize(names[0]) if names and os.path.isfile(names[0]) else -1


def interrupt(args, env, condition, what, sig=signal.SIGINT, ignored=False):
    start = (lambda: signal.signal(sig, signal.SIG_IGN)) if ignored else None
    proc = subprocess.Popen([TOOL] + args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                            preexec_fn=start)
    if wait_for(condition, proc, what):
        proc.send_signal(sig)
    proc.wait()
    return proc.returncode


def main():
    with tempfile.TemporaryDirectory() as d:
        temp = os.path.join(d, "tmp")
        os.mkdir(temp)
        env = dict(os.environ, TMPDIR=temp)
        usage = "usage: zol5pack build TREE PACKAGE"

        # The command line's streams and exit codes.
        for arg in ("--help", "-h", "help"):
            rc, out, err = run([arg], env)
            check(rc == 0 and out.startswith(usage) and err == "", arg + " prints the usage on stdout")
        rc, out, err = run(["frobnicate"], env)
        check(rc == 2 and out == "" and err.startswith("zol5pack: unknown command frobnicate\n" + usage),
              "an unknown command is a usage error on stderr")
        rc, out, err = run(["extract", os.path.join(d, "p.ins"), ""], env)
        check(rc == 2 and err.startswith("zol5pack: extract needs PACKAGE and ROOT\n"), "an empty ROOT")
        missing = os.path.join(d, "none", "p.ins")
        rc, out, err = run(["verify", missing], env)
        check(rc == 1 and out == "" and err == "zol5pack: " + missing + ": PACKAGE does not exist\n",
              "an error on stderr with the path as given: " + err)

        # A tree large enough to be stopped at work: the demo tree and 200 MB that do not compress.
        tree, package = os.path.join(d, "tree"), os.path.join(d, "p.ins")
        rc, out, err = run(["demo", tree, ZOL_EXE], env)
        check(rc == 0 and out == tree + ": demo installation tree made\n" and err == "", "demo: " + err)
        with open(os.path.join(tree, "INF", "Base", "big.dat"), "wb") as f:
            for _ in range(200):
                f.write(os.urandom(1 << 20))
        with open(package, "wb") as f:
            f.write(b"the old package")
        before = left(d)

        # Stopped while the unpacked package is written, and while the package is: the old package
        # stays whole, and nothing else stays.
        work = os.path.join(temp, "zol5pack_*", "unpacked")
        for sig, condition, stage in (
                (signal.SIGINT, lambda: size_of(work) > 20 << 20, "build writing its unpacked package"),
                (signal.SIGTERM, lambda: size_of(package + ".*.part") > 1 << 20, "build writing the package")):
            rc = interrupt(["build", tree, package], env, condition, stage, sig)
            check(rc == -sig, stage + ": ended by the signal, not " + str(rc))
            with open(package, "rb") as f:
                check(f.read() == b"the old package", stage + ": the old package is intact")
            check(left(d) == before, stage + ": leaves " + str(left(d)))
            check(left(temp) == [], stage + ": leaves " + str(left(temp)))

        # A signal the tool was started with ignored (nohup) stays ignored: the build goes on.
        stage = "build started with SIGHUP ignored"
        rc = interrupt(["build", tree, package], env, lambda: size_of(work) > 20 << 20, stage, signal.SIGHUP, True)
        check(rc == 0, stage + ": ends done, not " + str(rc))
        with open(package, "rb") as f:
            check(f.read(15) != b"the old package", stage + ": the package is made")
        with open(package, "wb") as f:
            f.write(b"the old package")
        check(left(d) == before and left(temp) == [], stage + ": leaves its work files")

        # Built in full, without progress when stderr is no terminal.
        rc, out, err = run(["build", tree, package], env)
        check(rc == 0 and out.startswith(package + ": ") and err == "", "build: " + err)
        check(left(d) == before and left(temp) == [], "build leaves its work files")

        # verify and extract stopped while they unpack and while they extract.
        root = os.path.join(d, "root")
        unpacked = os.path.join(temp, "zol5pack_*", "InsFl")
        for args, condition, stage in (
                (["verify", package], lambda: size_of(unpacked) > 20 << 20, "verify unpacking"),
                (["list", package], lambda: size_of(unpacked) > 20 << 20, "list unpacking"),
                (["extract", package, root], lambda: size_of(unpacked) > 20 << 20, "extract unpacking"),
                (["extract", package, root], lambda: size_of(os.path.join(root, "INF", "Base", "big.dat")) > 0,
                 "extract writing files")):
            rc = interrupt(args, env, condition, stage)
            check(rc == -signal.SIGINT, stage + ": ended by the signal, not " + str(rc))
            check(left(temp) == [], stage + ": leaves " + str(left(temp)))

        # Progress on a terminal only, on stderr.
        for args in (["build", tree, package], ["verify", package], ["extract", package, root]):
            rc, out, err = run(args, env, stderr_tty=True)
            check(rc == 0 and args[0] + ": 100%" in err and "%" not in out,
                  args[0] + " shows its progress on a terminal: " + repr(err[-200:]))
            rc, out, err = run(args, env)
            check(rc == 0 and err == "", args[0] + " shows nothing more when stderr is no terminal")
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
    print("all checks passed")


main()
