"""The updater `patch` on its own, in a temporary installation with small stand-in clients: it
puts the staged client and graphics file in place and starts the client; nothing staged only
restarts it; a staged file it must not trust, or a client it cannot start, gets its box; and a
kill -9 while it copies leaves a client that runs, which a second run then updates."""

import os
import shutil
import signal
import stat
import subprocess
import tempfile
import time
import unittest

import talvrin_e2e as e2e

UPDATER = os.path.join(e2e.BINARY_DIR, "patch")
# A stand-in client: it notes the version that was started next to itself.
CLIENT = "#!/bin/sh\necho {version} > \"$(dirname \"$0\")/started\"\n"


def client(version, padding=0):
    # Padding after the script's end makes a file that takes a while to copy.
    return CLIENT.format(version=version).encode() + b"exit 0\n" + b"#" * padding


class Installation:
    """An installation folder with the updater and an old client, and this user's staging
    folder."""

    def __init__(self, data_home=None):
        """data_home: XDG_DATA_HOME as given; None: a data folder of the installation's own."""
        self.root = tempfile.mkdtemp(prefix="talvrin-patch-")
        self.install = os.path.join(self.root, "install")
        self.data_home = os.path.join(self.root, "data") if data_home is None else data_home
        data = self.data_home if self.data_home.startswith("/") and self.data_home.strip("/") else None
        self.staging = os.path.join(data or os.path.join(self.root, ".local", "share"), "TalvrinOnline")
        os.makedirs(self.install)
        os.makedirs(self.staging, mode=0o700)
        shutil.copy2(UPDATER, os.path.join(self.install, "patch"))
        self.put(self.install, "Talvrin", client(811), 0o755)
        self.put(self.install, "talvrin.gfx", b"graphics 811", 0o644)

    @staticmethod
    def put(folder, name, data, mode=0o644):
        path = os.path.join(folder, name)
        with open(path, "wb") as file:
            file.write(data)
        os.chmod(path, mode)

    def stage(self, name, data, mode=0o700):
        self.put(self.staging, name, data, mode)

    def installed(self, name):
        with open(os.path.join(self.install, name), "rb") as file:
            return file.read()

    def start(self):
        environment = e2e.ci_environment(XDG_DATA_HOME=self.data_home, HOME=self.root)
        return subprocess.Popen([os.path.join(self.install, "patch")], cwd=self.root, env=environment,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                preexec_fn=e2e.die_with_this_process())

    def run(self):
        """(exit status, standard error) of a whole run, once the client it started has noted
        itself (or was never started)."""
        process = self.start()
        _, err = process.communicate(timeout=e2e.WAIT_LIMIT)
        return process.returncode, err

    def started(self):
        path = os.path.join(self.install, "started")
        e2e.wait_for(lambda: os.path.exists(path) and os.path.getsize(path) > 0, what="the client's start")
        with open(path) as file:
            return file.read().strip()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class UpdaterTest(unittest.TestCase):
    def setUp(self):
        self.installation = Installation()
        self.addCleanup(self.installation.close)

    def test_staged_files_replace_the_installed_ones_and_the_new_client_starts(self):
        it = self.installation
        it.stage("Talvrin", client(812))
        it.stage("talvrin.gfx", b"graphics 812", 0o600)
        self.assertEqual(it.run(), (0, ""))
        self.assertEqual(it.started(), "812")
        self.assertEqual(it.installed("Talvrin"), client(812))
        self.assertEqual(it.installed("talvrin.gfx"), b"graphics 812")
        self.assertEqual(os.listdir(it.staging), [], "the staged files were moved")
        self.assertEqual(sorted(os.listdir(it.install)), ["Talvrin", "patch", "started", "talvrin.gfx"])
        # The installed files keep their permissions.
        self.assertEqual(stat.S_IMODE(os.stat(os.path.join(it.install, "talvrin.gfx")).st_mode), 0o644)

    def test_partial_updates(self):
        cases = {
            # What is staged -> what is installed afterwards.
            "nothing": ({}, {"Talvrin": client(811), "talvrin.gfx": b"graphics 811"}),
            "only the graphics file": ({"talvrin.gfx": b"graphics 812"},
                                       {"Talvrin": client(811), "talvrin.gfx": b"graphics 812"}),
        }
        for what, (staged, expected) in cases.items():
            with self.subTest(what):
                it = Installation()
                try:
                    for name, data in staged.items():
                        it.stage(name, data)
                    self.assertEqual(it.run(), (0, ""))
                    self.assertEqual(it.started(), "811")
                    for name, data in expected.items():
                        self.assertEqual(it.installed(name), data)
                finally:
                    it.close()

    def test_a_data_folder_that_is_no_folder_stages_under_home_as_the_client_does(self):
        for data_home in ("/", "//", "", "relative"):
            with self.subTest(data_home=data_home):
                it = Installation(data_home)
                try:
                    it.stage("Talvrin", client(812))
                    self.assertEqual(it.run(), (0, ""))
                    self.assertEqual(it.started(), "812")
                    self.assertEqual(os.listdir(it.staging), [], "the staged file was moved")
                finally:
                    it.close()

    def test_without_a_staging_folder_the_installed_client_is_started(self):
        it = self.installation
        os.rmdir(it.staging)
        self.assertEqual(it.run(), (0, ""))
        self.assertEqual(it.started(), "811")

    def test_a_missing_installed_graphics_file_is_moved_in(self):
        it = self.installation
        os.remove(os.path.join(it.install, "talvrin.gfx"))
        it.stage("talvrin.gfx", b"graphics 812")
        self.assertEqual(it.run(), (0, ""))
        self.assertEqual(it.installed("talvrin.gfx"), b"graphics 812")

    def test_a_staged_file_that_is_a_link_is_refused_and_the_old_client_stays(self):
        it = self.installation
        os.symlink("/etc/passwd", os.path.join(it.staging, "Talvrin"))
        status, err = it.run()
        self.assertEqual(status, 0)
        self.assertEqual(err, "Patching Error: Patching failed - could not copy Talvrin.\n\nYour client might be "
                              "up to date, or you must redownload and reinstall from our website.\n")
        self.assertEqual(it.installed("Talvrin"), client(811))
        self.assertFalse(os.path.exists(os.path.join(it.install, "started")), "not restarted")

    def test_a_graphics_file_that_cannot_be_put_in_place_leaves_the_old_client_installed(self):
        def installed_folder(it):
            # The staged file cannot take the place of a folder of its name.
            it.stage("talvrin.gfx", b"graphics 812")
            os.remove(os.path.join(it.install, "talvrin.gfx"))
            os.makedirs(os.path.join(it.install, "talvrin.gfx", "textures"))

        def staged_link(it):
            os.symlink("/etc/passwd", os.path.join(it.staging, "talvrin.gfx"))

        for what, damage in {"the installed graphics file is a folder": installed_folder,
                             "the staged graphics file is a link": staged_link}.items():
            with self.subTest(what):
                it = Installation()
                try:
                    it.stage("Talvrin", client(812))
                    damage(it)
                    status, err = it.run()
                    self.assertEqual(status, 0)
                    self.assertIn("could not copy talvrin.gfx.", err)
                    self.assertEqual(it.installed("Talvrin"), client(811), "the client moved first is put back")
                    self.assertFalse(os.path.exists(os.path.join(it.install, "started")), "not restarted")
                    self.assertEqual(sorted(os.listdir(it.install)), ["Talvrin", "patch", "talvrin.gfx"],
                                     "nothing left behind")
                    self.assertEqual(sorted(os.listdir(it.staging)), ["Talvrin", "talvrin.gfx"],
                                     "kept for the next run")
                finally:
                    it.close()

    def test_a_staging_folder_others_can_open_is_not_trusted(self):
        it = self.installation
        it.stage("Talvrin", client(812))
        os.chmod(it.staging, 0o777)
        status, err = it.run()
        self.assertEqual(status, 0)
        self.assertIn("could not copy Talvrin.", err)
        self.assertEqual(it.installed("Talvrin"), client(811))

    def test_a_client_that_cannot_start_gets_the_completion_box(self):
        it = self.installation
        os.remove(os.path.join(it.install, "Talvrin"))
        it.stage("Talvrin", b"not a program", 0o600)
        self.assertEqual(it.run(), (0, "Patching Complete: Patching finished - please restart the Talvrin Online "
                                       "client.\n"))

    def test_kill_during_the_move_leaves_a_runnable_client(self):
        it = self.installation
        new_client = client(812, padding=64 * 1024 * 1024)
        it.stage("Talvrin", new_client)
        partial = os.path.join(it.install, ".Talvrin.new")
        process = it.start()
        # Watched closely: the copy is the short part of the run.
        deadline = time.monotonic() + e2e.WAIT_LIMIT
        while not os.path.exists(partial) and process.poll() is None and time.monotonic() < deadline:
            time.sleep(0.001)
        process.send_signal(signal.SIGKILL)
        process.communicate()
        self.assertEqual(process.returncode, -signal.SIGKILL, "killed while it copied")
        # The installed client is the old one, whole, and runs.
        self.assertEqual(it.installed("Talvrin"), client(811))
        subprocess.run([os.path.join(it.install, "Talvrin")], check=True, timeout=e2e.WAIT_LIMIT)
        self.assertEqual(it.started(), "811")
        os.remove(os.path.join(it.install, "started"))
        # The staged file is still there, and the next run finishes the update.
        self.assertEqual(it.run(), (0, ""))
        self.assertEqual(it.started(), "812")
        self.assertEqual(it.installed("Talvrin"), new_client)
        self.assertFalse(os.path.exists(partial))


if __name__ == "__main__":
    unittest.main()
