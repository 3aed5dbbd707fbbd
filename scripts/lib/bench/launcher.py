"""dist/launcher.exe in a folder of its own, driven through tests/bench/probe_main.cpp and watched through /proc."""

import json
import os
import shutil
import subprocess
import tempfile
from pathlib import Path, PureWindowsPath

ROOT = Path(__file__).resolve().parents[3]
BIN = ROOT / "build/bin"
MIB = 1 << 20


def windows_path(path):
    return str(PureWindowsPath("Z:", path))


def host_path(path):
    return Path("/", *PureWindowsPath(path).parts[1:])


class Launcher:
    """The operations return the seconds that they took. `trace` is a WINEDEBUG setting; its output goes to `log`.
    `settings` are written into the settings file before the first start."""

    def __init__(self, trace="-all", settings=None):
        self._scratch = Path(tempfile.mkdtemp())
        self.log = self._scratch / "wine.log"
        with self.log.open("w") as log:
            self._probe = subprocess.Popen(["wine", BIN / "probe.exe", windows_path(self._scratch)], text=True,
                                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
                                           env=os.environ | {"WINEDEBUG": trace})
        self.folder = host_path(self._read_line())
        self.game = host_path(self._read_line())
        self.program = self.folder / "launcher.exe"
        (self.folder / "save").mkdir()
        # With settings there is no first-run dialog, and without automatic updates the work starts with the click.
        (self.folder / "save/EnvConfig.json").write_text(json.dumps({"autoUpdate": False} | (settings or {})))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        # Thousands of files go much faster from here than through Wine.
        shutil.rmtree(self.game, ignore_errors=True)
        self._probe.communicate()
        shutil.rmtree(self._scratch)

    def _read_line(self):
        return self._probe.stdout.readline().strip()

    def command(self, name, argument=""):
        print(name, argument, file=self._probe.stdin, flush=True)
        answer = self._read_line()
        if answer in ("failed", ""):
            raise SystemExit(f"error: the launcher failed at: {name} {argument}")
        return float(answer)

    def open_at(self, button):
        """Starts the launcher and waits until its game button offers the text with that id."""
        self.command("open")
        self.command("await", button)

    def play(self):
        """From a click on the game button to the game's start. The peak of memory is counted from here."""
        os.sync()
        (self._process() / "clear_refs").write_text("5")
        return self.command("play")

    def _process(self):
        wanted = windows_path(self.program).encode()
        for process in Path("/proc").glob("[0-9]*"):
            try:
                if (process / "cmdline").read_bytes().startswith(wanted):
                    return process
            except OSError:
                continue  # It has just ended.
        raise SystemExit("error: the launcher is not running")

    def _memory(self, field):
        status = dict(line.split(":", 1) for line in (self._process() / "status").read_text().splitlines())
        return int(status[field].split()[0]) * 1024 / MIB

    def resident_mib(self):
        return self._memory("VmRSS")

    def peak_mib(self):
        return self._memory("VmHWM")

    def cpu_seconds(self):
        fields = (self._process() / "stat").read_text().rpartition(")")[2].split()
        user, system = fields[11:13]
        return (int(user) + int(system)) / os.sysconf("SC_CLK_TCK")
