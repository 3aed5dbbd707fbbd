"""nginx on loopback, as the directory server and the content server."""

import json
import os
import socket
import subprocess
import tempfile
import time
from pathlib import Path

PORT = 18480  # The one that an unconfigured build asks.
TLS_PORT = 18443

CONFIGURATION = """
daemon off;
master_process off;
pid nginx.pid;
events {}
http {
  access_log off;
  log_format timed '$msec $request_time $body_bytes_sent $uri';
  sendfile on;
  client_body_temp_path temp;
  proxy_temp_path temp;
  fastcgi_temp_path temp;
  uwsgi_temp_path temp;
  scgi_temp_path temp;
  server {
    listen 127.0.0.1:%d;
    listen 127.0.0.1:%d ssl;
    ssl_certificate certificate.pem;
    ssl_certificate_key key.pem;
    root www;
    location ~ ^/(track|v1|pre_download) { return 200 '{}'; }
    location = /ip { return 200 '203.0.113.7'; }
    # When each answer began and ended, for the rows that measure a rate.
    location /timed- { access_log timed.log timed; }
  }
}
"""


class Server:
    def __init__(self):
        self._folder = Path(tempfile.mkdtemp())
        self.www = self._folder / "www"
        self.certificate_pem = self._folder / "certificate.pem"
        self.certificate_der = self._folder / "certificate.der"
        (self.www / "get").mkdir(parents=True)
        (self.www / "launcher").mkdir()
        (self.www / "launcher/launcher_version_map.txt").write_text(json.dumps({"version": "1_0_0", "list": {}}))
        self._openssl("req -x509 -newkey rsa:2048 -nodes -subj /CN=bench -addext subjectAltName=IP:127.0.0.1"
                      " -keyout key.pem -out certificate.pem")
        self._openssl("x509 -in certificate.pem -outform der -out certificate.der")
        (self._folder / "nginx.conf").write_text(CONFIGURATION % (PORT, TLS_PORT))

    def _openssl(self, arguments):
        subprocess.run(["openssl", *arguments.split()], cwd=self._folder, check=True, capture_output=True)

    def __enter__(self):
        self._nginx = subprocess.Popen([os.environ["NGINX_PROGRAM"], "-p", self._folder, "-c", "nginx.conf",
                                        "-e", "error.log"])
        while self._nginx.poll() is None:
            with socket.socket() as client:
                if client.connect_ex(("127.0.0.1", PORT)) == 0:
                    return self
            time.sleep(0.05)
        raise SystemExit("error: nginx did not start")

    def __exit__(self, *_):
        self._nginx.terminate()
        self._nginx.wait()

    def answers(self, release):
        """The answers given so far for the files of a release below "timed-": (began, ended, bytes, path)."""
        prefix = f"/{release.folder.name}/"
        log = self._folder / "timed.log"
        answers = []
        for line in log.read_text().splitlines() if log.exists() else []:
            ended, took, size, path = line.split(" ", 3)
            if path.startswith(prefix):
                answers.append((float(ended) - float(took), float(ended), int(size), path[len(prefix):]))
        return answers

    def offer(self, release, tls=False, patch_option=0):
        """Points the directory at a release, and returns its address."""
        plain = f"http://127.0.0.1:{PORT}/"
        address = (f"https://127.0.0.1:{TLS_PORT}/" if tls else plain) + release.folder.name + "/"
        others = {"DlcAddr": plain + "launcher/", "PatchOption": patch_option}
        (self.www / "get/urls").write_text(json.dumps({"DlcAddr": address, "Others": json.dumps(others)}))
        return address
