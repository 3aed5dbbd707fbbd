"""The rows of scripts/bench. The two sides of a row take turns, and the best time of each counts."""

import argparse
import functools
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib

from launcher import BIN, MIB, Launcher, windows_path
from releases import PatchedGame, large_among_small, large_files, make_game, small_files
from server import Server

PATCH_IN_MEMORY, PATCH_AS_STREAM = 1, 2
COLUMNS = "{:<38}{:>11}   {:<34}{:>11}{:>12}   {:<14}{}"


def report(work, figure, reference="", reference_figure="", relation="", target="", met=None):
    verdict = {None: "", True: "met", False: "MISSED"}[met]
    print(COLUMNS.format(work, figure, reference, reference_figure, relation, target, verdict).rstrip(), flush=True)


def report_ratio(work, time_taken, reference, reference_time, limit=None, unit="s"):
    ratio = time_taken / reference_time
    report(work, f"{time_taken:.3f} {unit}", reference, f"{reference_time:.3f} {unit}", f"{ratio:.2f} x",
           *((f"<= {limit} x", ratio <= limit) if limit else ()))


def report_excess(work, mib, reference, reference_mib, limit):
    excess = mib - reference_mib
    report(work, f"{mib:.0f} MiB", reference, f"{reference_mib:.0f} MiB", f"{excess:+.0f} MiB", f"<= +{limit} MiB",
           excess <= limit)


def time_commands(*commands):
    """Runs them one after the other in an empty folder."""
    with tempfile.TemporaryDirectory() as folder:
        os.sync()
        began = time.perf_counter()
        for command in commands:
            subprocess.run(command, cwd=folder, check=True, stdout=subprocess.DEVNULL)
        return time.perf_counter() - began


class Bench:
    def __init__(self, server, rounds):
        self.server = server
        self.rounds = rounds

    def best(self, *contenders, rounds=None):
        times = [[contender() for contender in contenders] for _ in range(rounds or self.rounds)]
        return [min(column) for column in zip(*times)]

    @functools.cached_property
    def large_game(self):
        return make_game(self.server.www / "large", large_files(4, 128 * MIB))

    def time_install(self, release, tls=False):
        self.server.offer(release, tls)
        with Launcher() as launcher:
            if tls:
                launcher.command("trust", windows_path(self.server.certificate_der))
            launcher.open_at("STRING_GET_GAME")
            seconds = launcher.play()
            release.check_copy(launcher.game)
            return seconds

    def time_curl(self, release, tls=False):
        address = self.server.offer(release, tls)
        curl = ["curl", "--fail", "--silent", "--noproxy", "*", "--cacert", self.server.certificate_pem]
        return time_commands([*curl, "--remote-name-all", *(address + name for name in release.files)],
                             ["sync", *release.files], ["md5sum", *release.files])

    def time_aria2(self, release):
        address = self.server.offer(release)
        with tempfile.NamedTemporaryFile("w") as downloads:
            for name, entry in release.files.items():
                print(f"{address}{name}\n checksum=md5={entry['md5']}", file=downloads, flush=True)
            return time_commands(["aria2c", "--no-conf", "--no-proxy=127.0.0.1", "-j5", "-i", downloads.name])

    def install(self):
        game = self.large_game
        ours, curl, aria2 = self.best(lambda: self.time_install(game), lambda: self.time_curl(game),
                                      lambda: self.time_aria2(game))
        report_ratio("install 512 MiB", ours, "curl, sync, md5sum", curl, 1.5)
        report_ratio("", ours, "aria2c -j5 with checksums", aria2, 1)

    def tls(self):
        game = self.large_game
        ours, plain, curl = self.best(lambda: self.time_install(game, tls=True), lambda: self.time_install(game),
                                      lambda: self.time_curl(game, tls=True), rounds=min(self.rounds, 2))
        report_ratio("install 512 MiB over TLS", ours, "the same over plain HTTP", plain)
        report_ratio("", ours, "curl, sync, md5sum over TLS", curl)

    def hash(self):
        game = self.large_game
        with Launcher() as empty, Launcher() as launcher:
            folder = shutil.copytree(game.folder, launcher.folder / "dependence", copy_function=os.link)
            mode = ("run", "make_dependence_version 1_0_0")
            ours, starting, md5sum = self.best(lambda: launcher.command(*mode), lambda: empty.command(*mode),
                                               lambda: time_commands(["md5sum", *folder.iterdir()]))
            listed = json.loads((launcher.folder / "dependence_version_map.txt").read_text())["list"]
        if any(listed.get("dependence/" + name) != entry for name, entry in game.files.items()):
            raise SystemExit("error: the launcher's digests are wrong")
        report_ratio("hash 512 MiB", ours - starting, "md5sum", md5sum, 1.25)
        report_ratio("  with the program's start and end", ours, "md5sum", md5sum)

    def patch(self):
        game = PatchedGame(self.server.www, 256 * MIB, 100_000)
        stream_memory = []

        def time_update(patch_option):
            self.server.offer(game.new, patch_option=patch_option)
            with Launcher() as launcher:
                shutil.copytree(game.old.folder, launcher.game)
                launcher.open_at("STRING_UPDATE_GAME")
                idle = launcher.resident_mib()
                seconds = launcher.play()
                if patch_option == PATCH_AS_STREAM:
                    stream_memory.append(launcher.peak_mib() - idle)
                game.new.check_copy(launcher.game)
                return seconds

        def time_reference(*last_steps):
            began = time.perf_counter()
            zlib.decompress(game.stream, bufsize=game.inflated_size)
            inflating = time.perf_counter() - began
            return inflating + time_commands(["cp", "--reflink=never", game.old.folder / game.name, "copy"],
                                             ["md5sum", "copy"], *last_steps)

        stream, plain, in_memory, synced = self.best(lambda: time_update(PATCH_AS_STREAM), time_reference,
                                                     lambda: time_update(PATCH_IN_MEMORY),
                                                     lambda: time_reference(["sync", "copy"]))
        for work, ours in ("update 256 MiB by patch, streaming", stream), ("the same, in memory", in_memory):
            report_ratio(work, ours, "inflate, cp, md5sum", plain, 1.5)
            report_ratio("", ours, "with sync, as the launcher does", synced)
        report_excess("peak of the streaming applier", max(stream_memory), "the inflated patch",
                      game.inflated_size / MIB, 110)

    def small_files(self):
        def milliseconds_each(count):
            game = make_game(self.server.www / f"small{count}", small_files(count))
            return lambda: self.time_install(game) * 1000 / count

        # The long one runs only once, between two of the short.
        few = milliseconds_each(2_000)
        before, many, after = few(), milliseconds_each(20_000)(), few()
        report_ratio("each of 20,000 files of 4 KiB", many, "each of 2,000", min(before, after), 1.3, "ms")

    def memory(self):
        game = make_game(self.server.www / "huge", large_files(2, 1024 * MIB))
        self.server.offer(game)
        with Launcher() as launcher:
            launcher.open_at("STRING_GET_GAME")
            idle = launcher.resident_mib()
            launcher.play()
            report_excess("peak while downloading 2 GiB", launcher.peak_mib(), "the idle launcher", idle, 64)
        shutil.rmtree(game.folder)

    def start(self):
        self.server.offer(self.large_game)

        def time_start(program=None):
            with Launcher() as launcher:
                if program:
                    shutil.copy(program, launcher.program)
                os.sync()
                return launcher.command("open")

        time_start()  # The very first start also installs the fonts.
        ours, bare = self.best(time_start, lambda: time_start(BIN / "bare_window.exe"), rounds=2 * self.rounds)
        report_ratio("start to the painted main window", ours, "a bare GDI+ layered window", bare, 3)

    def limit(self):
        kilobytes_per_second = 1024
        limited = {"downloadLimit": True, "downloadSpeed": kilobytes_per_second}
        alone = make_game(self.server.www / "timed-alone", large_files(1, 8 * MIB))
        beside = make_game(self.server.www / "timed-beside", large_among_small(5, 2 * MIB, 4))

        def kib_per_second(release):
            """From the first request of a large file to the end of the last answer, as the server saw them."""
            self.server.offer(release)
            earlier = len(self.server.answers(release))
            with Launcher(settings=limited) as launcher:
                launcher.open_at("STRING_GET_GAME")
                launcher.play()
                release.check_copy(launcher.game)
            answers = self.server.answers(release)[earlier:]
            began = min(began for began, _, size, _ in answers if size >= MIB)
            ended = max(ended for _, ended, _, _ in answers)
            sent = sum(size for answer_began, _, size, _ in answers if answer_began >= began)
            return sent / 1024 / (ended - began)

        for work, release in (("limit 1024 KB/s, one file of 8 MiB", alone),
                              ("  five of 2 MiB beside 20 small ones", beside)):
            # Neither the fastest nor the slowest round is the better one here: the median counts, and every round
            # must keep to the target.
            ratios = sorted(kib_per_second(release) / kilobytes_per_second for _ in range(self.rounds))
            median = ratios[len(ratios) // 2]
            report(work, f"{median * kilobytes_per_second:.0f} KiB/s", "the limit", f"{kilobytes_per_second} KiB/s",
                   f"{median:.2f} x", "0.8 to 1.15 x", all(0.8 <= ratio <= 1.15 for ratio in ratios))

    def idle(self):
        settling, watching = 2, 10
        self.server.offer(self.large_game)
        # Every paint of the main window ends in this call, which Wine is asked to log.
        subprocess.run(["wine", "reg", "add", r"HKCU\Software\Wine\Debug", "/f", "/v", "RelayInclude", "/d",
                        "user32.UpdateLayeredWindow"], check=True, stdout=subprocess.DEVNULL)
        with Launcher(trace="-all,+relay") as launcher:
            def count_paints():
                return launcher.log.read_text(errors="replace").count("Call user32.UpdateLayeredWindow")

            launcher.open_at("STRING_GET_GAME")
            time.sleep(settling)
            cpu_before, paints_before = launcher.cpu_seconds(), count_paints()
            if paints_before == 0:
                raise SystemExit("error: Wine did not log the first paint")
            time.sleep(watching)
            share, paints = (launcher.cpu_seconds() - cpu_before) / watching, count_paints() - paints_before
        report("idle, share of one processor", f"{share * 100:.1f} %")
        report(f"idle, paints in {watching} s", paints, "while starting", paints_before, "", "0", paints == 0)


ROWS = {"install": Bench.install, "tls": Bench.tls, "hash": Bench.hash, "patch": Bench.patch,
        "small-files": Bench.small_files, "memory": Bench.memory, "start": Bench.start, "limit": Bench.limit,
        "idle": Bench.idle}


def main():
    parser = argparse.ArgumentParser(prog="scripts/bench")
    parser.add_argument("--rounds", type=int, default=3, help="how often each side of a row runs")
    parser.add_argument("rows", nargs="*", help=f"any of {', '.join(ROWS)}; all when none is named")
    options = parser.parse_args()
    if unknown := set(options.rows) - set(ROWS):
        parser.error(f"there is no row {unknown.pop()}")

    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))  # So that nginx is stopped on the way out.
    print(f"{os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}")
    report("work", "launcher", "reference", "", "", "target")
    with Server() as server:
        bench = Bench(server, options.rounds)
        for name in options.rows or ROWS:
            try:
                ROWS[name](bench)
            except subprocess.CalledProcessError as error:
                program = os.path.basename(error.cmd[0])
                raise SystemExit(f"error: row {name}: {program} failed with exit code {error.returncode}") from None
            except OSError as error:
                raise SystemExit(f"error: row {name}: {error}") from None


if __name__ == "__main__":
    main()
